#!/bin/sh
# kv_expert_weakpoint --batch refused before any measurement: without an X display (the 2D test
# needs one), then on a drive that does not exist; each time a French message, code 1 and no
# analysis. --rapport (this program writes no report) and a bad option give code 2.
#   batch_weakpoint.sh PROGRAMME
set -u
programme="$1"
dossier="$(mktemp -d)"
trap 'rm -rf "$dossier"' EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

# 2 GiB, sparse: a drive the disk layer accepts.
truncate -s 2G "$dossier/disque.img" || exit 1

env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$programme" --batch --json --disque "$dossier/disque.img" \
    >"$dossier/sortie" 2>"$dossier/erreurs"
code=$?
[ "$code" -eq 1 ] || echec "code $code sans affichage"
grep -q "Aucun affichage X11 n'est disponible" "$dossier/erreurs" || echec "message : $(cat "$dossier/erreurs")"
[ ! -s "$dossier/sortie" ] || echec "sortie inattendue : $(cat "$dossier/sortie")"

if [ -n "${DISPLAY:-}" ]; then
    QT_QPA_PLATFORM=offscreen "$programme" --batch --json --disque "$dossier/absent.img" \
        >"$dossier/sortie" 2>"$dossier/erreurs"
    code=$?
    [ "$code" -eq 1 ] || echec "code $code pour un disque absent"
    grep -q "ce périphérique n'existe pas" "$dossier/erreurs" || echec "message : $(cat "$dossier/erreurs")"
    [ ! -s "$dossier/sortie" ] || echec "sortie inattendue : $(cat "$dossier/sortie")"
fi

for options in "--rapport" "--lecteur x"; do
    # shellcheck disable=SC2086
    QT_QPA_PLATFORM=offscreen "$programme" --batch $options >"$dossier/sortie" 2>"$dossier/erreurs"
    code=$?
    [ "$code" -eq 2 ] || echec "code $code pour $options"
    grep -q "Utilisation : kv_expert_weakpoint --batch \[--json\] \[--disque CHEMIN\]" "$dossier/erreurs" \
        || echec "usage : $(cat "$dossier/erreurs")"
    [ ! -s "$dossier/sortie" ] || echec "sortie inattendue : $(cat "$dossier/sortie")"
done

QT_QPA_PLATFORM=offscreen "$programme" --help >"$dossier/sortie" 2>&1
code=$?
[ "$code" -eq 0 ] || echec "code $code pour --help"
grep -q "kv_expert_weakpoint \[--disque CHEMIN\]   (avec fenêtres)" "$dossier/sortie" || echec "aide : $(cat "$dossier/sortie")"
exit 0
