#!/bin/sh
# kv_bench_video2D --batch with no X display (a pure Wayland session, a server): it must say so in
# French and end with code 1, without any index; a bad option gives code 2.
#   batch_video2D.sh PROGRAMME
set -u
programme="$1"
dossier="$(mktemp -d)"
trap 'rm -rf "$dossier"' EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$programme" --batch --json >"$dossier/sortie" 2>"$dossier/erreurs"
code=$?
[ "$code" -eq 1 ] || echec "code $code sans affichage"
grep -q "Aucun affichage X11 n'est disponible" "$dossier/erreurs" || echec "message : $(cat "$dossier/erreurs")"
[ ! -s "$dossier/sortie" ] || echec "sortie inattendue : $(cat "$dossier/sortie")"

QT_QPA_PLATFORM=offscreen "$programme" --batch --disque x >/dev/null 2>"$dossier/erreurs"
code=$?
[ "$code" -eq 2 ] || echec "code $code pour une option inconnue"
echo "OK"
