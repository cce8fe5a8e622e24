#!/bin/sh
# The 2D display benchmark next to x11perf on one Xvfb server, in one run:
#   1. kv_bench_video2D --batch --json: the three times and KV-video2D;
#   2. x11perf -line500 -fellipse500 -ellipse500 -rect500 -aa24text -putimage500 -copywinwin100;
#   3. what each of our tests implies (primitives, characters or pixels per second) and the
#      shortest time x11perf's rates allow for the same work. x11perf batches its requests and
#      draws larger shapes than our average random ones, so a test of ours well below that bound
#      would mean work was skipped;
#   4. our text test's time per character over x11perf -aa24text's, against the goal of 3 at most
#      (our text has a random height of 0 to 31 pixels, x11perf's is 24-point Charter: a ratio
#      below 1 alone is no proof of skipped work).
#
#   bench/video2d.sh [PROGRAMME] [--rapide]
#     PROGRAMME: kv_bench_video2D (default build/bin/kv_bench_video2D)
#     --rapide: x11perf with -repeat 2 -time 2 instead of its defaults
set -eu
racine="$(cd "$(dirname "$0")/.." && pwd)"
programme="$racine/build/bin/kv_bench_video2D"
options_x11perf=""
for a in "$@"; do
    case "$a" in
        --rapide) options_x11perf="-repeat 2 -time 2" ;;
        *) programme="$a" ;;
    esac
done
command -v x11perf >/dev/null || { echo "x11perf absent (paquet x11-apps)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run absent (paquet xvfb)" >&2; exit 1; }
dossier="$(mktemp -d)"
trap 'rm -rf "$dossier"' EXIT

cat >"$dossier/mesurer.sh" <<SCRIPT
set -e
"$programme" --batch --json >"$dossier/korvel.json"
x11perf $options_x11perf -line500 -fellipse500 -ellipse500 -rect500 -aa24text -putimage500 -copywinwin100 >"$dossier/x11perf.txt" 2>&1
SCRIPT
echo "Charge de la machine avant : $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 1024x768x24" sh "$dossier/mesurer.sh"
echo "Charge de la machine après : $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$dossier/korvel.json" "$dossier/x11perf.txt" <<'PY'
import json, re, sys
k = json.load(open(sys.argv[1]))
taux = {}
for ligne in open(sys.argv[2]):
    m = re.search(r"\(\s*([0-9.]+)/sec\):\s*(.*)$", ligne)
    if m:
        taux[m.group(2).strip()] = float(m.group(1))  # the last (summary) line of each test wins

def cherche(debut):
    for nom, v in taux.items():
        if nom.startswith(debut):
            return nom, v
    raise SystemExit("x11perf : « %s » absent" % debut)

ligne = cherche("500-pixel line")
fell = cherche("500-pixel filled ellipse")
ell = cherche("500-pixel ellipse")
rect = cherche("500x500 rectangle")
texte = cherche("Char in 30-char aa line")
image = cherche("PutImage 500x500")
copie = cherche("Copy 100x100 from window to window")

w, h = k["largeur"], k["hauteur"]
print()
print("Korvel (Xvfb %dx%d) : t1 = %d ms, t2 = %d ms, t3 = %d ms, KV-video2D = %d (%s)"
      % (w, h, k["t1"], k["t2"], k["t3"], k["kv_video2d"], k["appreciation"]))
print()
print("x11perf :")
for nom, v in (ligne, fell, ell, rect, texte, image, copie):
    print("  %12.0f /s  %s" % (v, nom))

# Our shapes have random corners: their mean size, from the same draws, against x11perf's 500-pixel ones.
import math, random
g = random.Random(1)
n = 200000
longueur = aire = perimetre = 0.0
for _ in range(n):
    dx, dy = abs(g.randrange(w) - g.randrange(w)), abs(g.randrange(h) - g.randrange(h))
    longueur += math.hypot(dx, dy)
    aire += dx * dy
    perimetre += math.pi * (1.5 * (dx + dy) - math.sqrt(dx * dy)) / 2  # Ramanujan, semi-axes dx/2, dy/2
longueur, aire, perimetre = longueur / n, aire / n, perimetre / n
# Pictures at random corners run past the right and bottom edges: the server draws only what lies
# on the window (the whole picture still travels to the server).
visible = sum(min(215, w - g.randrange(w)) * min(235, h - g.randrange(h)) for _ in range(n)) / n
echelle_ligne = longueur / 500
echelle_rect = aire / 250000
echelle_ellipse = aire / 250000           # inscribed ellipses: the same ratio of areas
echelle_contour = perimetre / (math.pi * 500)
car = len("Test de performances vidéo")
pixels_image = 215 * 235
t1, t2, t3 = k["t1"] / 1000, k["t2"] / 1000, k["t3"] / 1000
# Shortest times x11perf's rates allow for the same work (an ellipse of ours is one fill and one
# outline); "à taille égale" scales each rate by the mean size of our shapes.
b1 = 50000 / ligne[1] + 10000 / fell[1] + 10000 / ell[1] + 10000 / rect[1]
b1t = (50000 * echelle_ligne / ligne[1] + 10000 * echelle_ellipse / fell[1] + 10000 * echelle_contour / ell[1]
       + 10000 * echelle_rect / rect[1])
b2 = 50000 * car / texte[1]
b3 = 20000 * pixels_image / (image[1] * 250000) + 20000 / copie[1]
b3t = 20000 * visible / (image[1] * 250000) + 20000 / copie[1]
print()
print("Taille moyenne de nos formes : lignes %.0f pixels, rectangles %.0f pixels², contours d'ellipses %.0f pixels,"
      " images %.0f pixels sur la fenêtre (sur %d)" % (longueur, aire, perimetre, visible, pixels_image))
print()
print("Test     Korvel                              borne x11perf (à taille égale)   Korvel / borne")
print("Formes   %7.0f formes/s        %7.2f s   %6.2f s (%6.2f s)               %5.2f (%5.2f)"
      % (70000 / t1, t1, b1, b1t, t1 / b1, t1 / b1t))
print("Textes   %7.0f caractères/s    %7.2f s   %6.2f s                          %5.2f" % (50000 * car / t2, t2, b2, t2 / b2))
print("         %7.0f textes/s" % (50000 / t2))
print("Images   %7.0f images+copies/s %7.2f s   %6.2f s (%6.2f s)               %5.2f (%5.2f)"
      % (40000 / t3, t3, b3, b3t, t3 / b3, t3 / b3t))
print()
print("Un rapport inférieur à 1 (à taille égale) voudrait dire plus rapide que x11perf : travail sauté.")
print()
us_korvel = t2 * 1e6 / (50000 * car)
us_x11perf = 1e6 / texte[1]
rapport = us_korvel / us_x11perf
print("Texte par caractère : Korvel %.3f µs, x11perf -aa24text %.3f µs : rapport %.2f (objectif : 3 au plus, %s)"
      % (us_korvel, us_x11perf, rapport, "atteint" if rapport <= 3 else "non atteint"))
PY
