#!/bin/sh
# kv_bench_video2D --batch with no X display (a pure Wayland session, a server), then on a screen
# smaller than 300 x 300 pixels, then with its window closed as a window manager does while it
# draws: each time a French message, code 1 and no index. A bad option gives code 2.
#   batch_video2D.sh PROGRAMME FERMER_FENETRE
set -u
programme="$1"
fermer="$2"
dossier="$(mktemp -d)"
trap 'rm -rf "$dossier"' EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$programme" --batch --json >"$dossier/sortie" 2>"$dossier/erreurs"
code=$?
[ "$code" -eq 1 ] || echec "code $code sans affichage"
grep -q "Aucun affichage X11 n'est disponible" "$dossier/erreurs" || echec "message : $(cat "$dossier/erreurs")"
[ ! -s "$dossier/sortie" ] || echec "sortie inattendue : $(cat "$dossier/sortie")"

if command -v xvfb-run >/dev/null 2>&1; then
    # The program's own code goes through a file: xvfb-run's may be that of its cleaning up.
    xvfb-run -a -s "-screen 0 280x240x24" env QT_QPA_PLATFORM=offscreen sh -c \
        '"$1" --batch --json >"$2/sortie" 2>"$2/erreurs"; echo $? >"$2/code"' sh "$programme" "$dossier"
    code=$(cat "$dossier/code" 2>/dev/null || echo absent)
    [ "$code" = 1 ] || echec "code $code sur un écran de 280 x 240"
    grep -q "ne mesure que 280 x 240 pixels : il en faut au moins 300 x 300" "$dossier/erreurs" \
        || echec "message : $(cat "$dossier/erreurs")"
    [ ! -s "$dossier/sortie" ] || echec "sortie inattendue : $(cat "$dossier/sortie")"

    # The full workload draws for seconds, well past the close half a second after the window shows.
    cat >"$dossier/fermer.sh" <<SCRIPT
"$programme" --batch --json >"$dossier/sortie" 2>"$dossier/erreurs" &
pid=\$!
"$fermer" "Fenêtre de test vidéo" 500 || { kill \$pid; wait \$pid; echo 90 >"$dossier/code"; exit 90; }
wait \$pid
echo \$? >"$dossier/code"
SCRIPT
    rm -f "$dossier/code"
    xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=offscreen sh "$dossier/fermer.sh"
    code=$(cat "$dossier/code" 2>/dev/null || echo absent)
    [ "$code" != 90 ] || echec "la fenêtre de test ne s'est pas affichée : $(cat "$dossier/erreurs")"
    [ "$code" = 1 ] || echec "code $code après la fermeture de la fenêtre"
    grep -q "Le test d'affichage 2D a été interrompu : sa fenêtre a été fermée" "$dossier/erreurs" \
        || echec "message : $(cat "$dossier/erreurs")"
    [ ! -s "$dossier/sortie" ] || echec "sortie inattendue : $(cat "$dossier/sortie")"
fi

QT_QPA_PLATFORM=offscreen "$programme" --batch --disque x >/dev/null 2>"$dossier/erreurs"
code=$?
[ "$code" -eq 2 ] || echec "code $code pour une option inconnue"
echo "OK"
