#!/bin/sh
# kv_bench_global --batch refused before any measurement: without an X display (the 2D test
# needs one), then on a drive that does not exist; each time a French message, code 1 and no
# index. A bad option gives code 2.
#   batch_global.sh PROGRAMME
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

QT_QPA_PLATFORM=offscreen "$programme" --batch --lecteur x >/dev/null 2>"$dossier/erreurs"
code=$?
[ "$code" -eq 2 ] || echec "code $code pour une option inconnue"
grep -q "Utilisation : kv_bench_global --batch" "$dossier/erreurs" || echec "usage : $(cat "$dossier/erreurs")"
exit 0
