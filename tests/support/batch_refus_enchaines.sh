#!/bin/sh
# A chained program's --batch refused before any measurement: without an X display (the 2D test
# needs one), then on a drive that does not exist; each time a French message, code 1 and nothing
# on stdout. A bad option, and each option given after the program, gives its usage and code 2;
# --help names the window mode with its drive.
#   batch_refus_enchaines.sh PROGRAMME [OPTION_REFUSEE…]
set -u
programme="$1"
shift
nom="$(basename "$programme")"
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

for options in "--lecteur x" "$@"; do
    # shellcheck disable=SC2086
    QT_QPA_PLATFORM=offscreen "$programme" --batch $options >"$dossier/sortie" 2>"$dossier/erreurs"
    code=$?
    [ "$code" -eq 2 ] || echec "code $code pour $options"
    grep -q "Utilisation : $nom --batch .*\[--disque CHEMIN\]" "$dossier/erreurs" || echec "usage : $(cat "$dossier/erreurs")"
    [ ! -s "$dossier/sortie" ] || echec "sortie inattendue : $(cat "$dossier/sortie")"
done

QT_QPA_PLATFORM=offscreen "$programme" --help >"$dossier/sortie" 2>&1
code=$?
[ "$code" -eq 0 ] || echec "code $code pour --help"
grep -q "$nom \[--disque CHEMIN\]   (avec fenêtres)" "$dossier/sortie" || echec "aide : $(cat "$dossier/sortie")"
exit 0
