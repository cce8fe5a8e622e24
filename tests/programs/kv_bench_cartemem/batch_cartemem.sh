#!/bin/sh
# kv_bench_cartemem --batch on a folder standing for a card, or with "montages" on a full and a
# read-only tmpfs: the JSON object, the file left behind by nobody, the messages and exit codes.
# The folder and the mounts are removed whatever happens.
set -u
prog=$1
mode=${2:-dossier}
d=$(mktemp -d) || exit 1
montes=""
nettoyer() {
  for m in $montes; do umount "$m"; done
  rm -rf "$d"
}
trap nettoyer EXIT
trap 'exit 1' INT TERM HUP
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

if [ "$mode" = dossier ]; then
  mkdir "$d/carte" && echo "photo" > "$d/carte/photo.jpg"
  "$prog" --batch --json --volume "$d/carte" > "$d/sortie.json" || echec "code de sortie $?"
  python3 - "$d/sortie.json" "$d/carte" <<'FIN' || echec "objet JSON"
import json, sys
o = json.load(open(sys.argv[1]))
for k in ("debit_ecriture", "debit_lecture", "duree_ecriture_ms", "duree_lecture_ms"):
    assert isinstance(o[k], int), k
assert o["debit_ecriture"] > 0 and o["debit_lecture"] > 0
assert o["volume"] == sys.argv[2], o["volume"]
FIN
  [ "$(ls "$d/carte")" = "photo.jpg" ] || echec "fichier de test resté sur le volume"

  # The user's own korvel.txt stays as it was.
  echo "mes notes" > "$d/carte/korvel.txt"
  "$prog" --batch --volume "$d/carte" > "$d/sortie" 2> "$d/erreur"; c=$?
  [ $c -eq 1 ] || echec "korvel.txt existant : code $c"
  grep -q "protégée en écritur.e" "$d/erreur" || echec "korvel.txt existant : message"
  [ "$(cat "$d/carte/korvel.txt")" = "mes notes" ] || echec "korvel.txt de l'utilisateur modifié"
  exit 0
fi

[ "$(id -u)" = 0 ] || { echo "ignoré : monter un volume demande les droits de root"; exit 77; }
mkdir "$d/plein" "$d/lecture"
mount -t tmpfs -o size=15m korvel-test "$d/plein" || { echo "ignoré : montage impossible"; exit 77; }
montes="$d/plein"
"$prog" --batch --volume "$d/plein" > "$d/sortie" 2> "$d/erreur"; c=$?
[ $c -eq 1 ] || echec "volume trop petit : code $c"
grep -q "pas assez d'espace disponible" "$d/erreur" || echec "volume trop petit : message"
[ -z "$(ls "$d/plein")" ] || echec "volume trop petit : fichier écrit"

mount -t tmpfs -o size=32m,ro korvel-test "$d/lecture" || echec "montage en lecture seule"
montes="$montes $d/lecture"
"$prog" --batch --volume "$d/lecture" > "$d/sortie" 2> "$d/erreur"; c=$?
[ $c -eq 1 ] || echec "lecture seule : code $c"
grep -q "protégée en écritur.e" "$d/erreur" || echec "lecture seule : message"
exit 0
