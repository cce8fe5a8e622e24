#!/usr/bin/env bash
# Installs the suite into a temporary prefix as a user would, checks what lands where, then
# starts the installed launcher through its command in bin/ and looks for its window.
set -euo pipefail
construction="$1"
prefixe="$(mktemp -d)"
pid=""
nettoyer() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$prefixe"
}
trap nettoyer EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

cmake --install "$construction" --prefix "$prefixe" > /dev/null

dossier="$prefixe/lib/korvel"
for programme in Korvel kv_bench_cpu kv_bench_mem kv_bench_hd kv_bench_cd kv_bench_cartemem kv_bench_internet \
                 kv_bench_multithread kv_bench_video2D kv_3dchart kv_bench_global kv_expert_config kv_expert_vista kv_expert_weakpoint \
                 kv_configexplorer \
                 kv_diskanalyzer kv_nettoyeur kv_processwatch; do
  [ -x "$dossier/$programme" ] || echec "$programme manque dans $dossier"
done
for page in index.html 1501.html 1502.html; do
  [ -f "$dossier/aide/$page" ] || echec "aide/$page manque"
done
# Only programs, help and the explorer's name lists (made where pci.ids and usb.ids are installed)
# in the program folder: no test nor library came along.
autres="$(find "$dossier" -mindepth 1 -maxdepth 1 ! -name aide ! -name 'kv_*' ! -name Korvel \
          ! -name PCIDEVS.TXT ! -name USBDEVS.TXT)"
[ -z "$autres" ] || echec "fichiers en trop : $autres"
[ -L "$prefixe/bin/korvel" ] || echec "bin/korvel manque"
[ "$(readlink -f "$prefixe/bin/korvel")" = "$(readlink -f "$dossier/Korvel")" ] || echec "bin/korvel ne mène pas au lanceur"
bureau="$prefixe/share/applications/korvel.desktop"
[ -f "$bureau" ] || echec "korvel.desktop manque"
grep -qx 'Exec=korvel' "$bureau" || echec "Exec"
grep -qx 'Icon=korvel' "$bureau" || echec "Icon"
[ -f "$prefixe/share/icons/hicolor/scalable/apps/korvel.svg" ] || echec "icône manquante"
if command -v desktop-file-validate > /dev/null; then desktop-file-validate "$bureau"; fi

# Answers from the program folder it was installed into.
"$prefixe/bin/korvel" --help | grep -q '^Utilisation : Korvel --batch' || echec "--help"

avant="$(find "$dossier" -printf '%p %s %T@\n' | sort)"
if [ -n "${DISPLAY:-}" ]; then
  maison="$prefixe/maison"
  mkdir -p "$maison"
  HOME="$maison" XDG_CONFIG_HOME="$maison/.config" XDG_CACHE_HOME="$maison/.cache" PATH="$prefixe/bin:$PATH" \
    korvel > "$prefixe/sortie.txt" 2>&1 &
  pid=$!
  trouve=""
  for _ in $(seq 1 100); do
    sleep 0.1
    kill -0 "$pid" 2>/dev/null || { cat "$prefixe/sortie.txt" >&2; echec "le lanceur s'est arrêté"; }
    for fenetre in $(xwininfo -root -tree 2>/dev/null | awk '/"Korvel 2008"/ {print $1}'); do
      if xprop -id "$fenetre" _NET_WM_PID 2>/dev/null | grep -q "= $pid\$"; then trouve="$fenetre"; fi
    done
    # Past the splash: the main window is up.
    if [ -n "$trouve" ] && xwininfo -id "$trouve" 2>/dev/null | grep -q 'Width: 762'; then break; fi
    trouve=""
  done
  [ -n "$trouve" ] || echec "aucune fenêtre « Korvel 2008 » de 762 pixels du lanceur installé"
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
fi
apres="$(find "$dossier" -printf '%p %s %T@\n' | sort)"
[ "$avant" = "$apres" ] || echec "le lanceur a écrit dans son dossier"
echo "installation vérifiée dans $prefixe"
