#!/bin/sh
# kv_bench_cartemem --batch on a folder standing for a card, or with "montages" on small loop-mounted
# images (full, read-only, a whole run): the JSON object, the report, the file left behind by nobody, the messages and exit codes.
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

  # --rapport: the page and both charts, written beside a copy of the program.
  mkdir "$d/bin" && cp "$prog" "$d/bin/" || echec "copie du programme"
  "$d/bin/$(basename "$prog")" --batch --rapport --volume "$d/carte" > "$d/sortie" || echec "--rapport : code $?"
  python3 - "$d/bin" <<'FIN' || echec "rapport"
import struct, sys
d = sys.argv[1]
page = open(d + "/perf_cartemem.htm", encoding="cp1252").read()  # as the other reports
assert "<title>Korvel 2008 : Performances Carte Mémoire</title>" in page
assert 'src="perf_cartemem.bmp"' in page and 'src="perf_cartemem2.bmp"' in page
for nom in ("perf_cartemem.bmp", "perf_cartemem2.bmp"):
    tete = open(d + "/" + nom, "rb").read(26)
    assert tete[:2] == b"BM", nom
    assert struct.unpack("<ii", tete[18:26]) == (596, 234), (nom, struct.unpack("<ii", tete[18:26]))
FIN
  [ "$(ls "$d/carte")" = "photo.jpg" ] || echec "--rapport : fichier de test resté sur le volume"

  # The user's own korvel.txt stays as it was, and the message says what is in the way.
  echo "mes notes" > "$d/carte/korvel.txt"
  "$prog" --batch --volume "$d/carte" > "$d/sortie" 2> "$d/erreur"; c=$?
  [ $c -eq 1 ] || echec "korvel.txt existant : code $c"
  grep -q "korvel.txt laissé par un essai précédent" "$d/erreur" || echec "korvel.txt existant : message $(cat "$d/erreur")"
  [ "$(cat "$d/carte/korvel.txt")" = "mes notes" ] || echec "korvel.txt de l'utilisateur modifié"

  # What an interrupted run left (its lines, cut short) is replaced, and goes at the end.
  python3 -c 'import sys; l = "Ceci est un test de débit en écriture sur carte mémoire. C'"'"'est un exemple simple de flux texte. Mais c'"'"'est parfaitement suffisant pour être significatif\r\n".encode("cp1252"); open(sys.argv[1], "wb").write(l * 5000 + l[:40])' "$d/carte/korvel.txt"
  "$prog" --batch --volume "$d/carte" > "$d/sortie" 2> "$d/erreur" || echec "fichier laissé : code $? $(cat "$d/erreur")"
  [ "$(ls "$d/carte")" = "photo.jpg" ] || echec "fichier laissé : encore là"
  exit 0
fi

[ "$(id -u)" = 0 ] || { echo "ignoré : monter un volume demande les droits de root"; exit 77; }
# Small images on loop devices, as a card would be: vfat, or ext2 where the kernel has no vfat.
if grep -qw vfat /proc/filesystems && command -v mkfs.vfat >/dev/null; then
  formater() { mkfs.vfat -n KORVEL "$1" >/dev/null; }
else
  formater() { mkfs.ext2 -q -F -L KORVEL "$1"; }
fi
monter() {  # taille, dossier, options
  truncate -s "$1" "$d/$2.img" && formater "$d/$2.img" && mkdir "$d/$2" \
    && mount -o "loop,$3" "$d/$2.img" "$d/$2" || return 1
  montes="$montes $d/$2"
}
vide() { [ -z "$(ls -A "$1" | grep -v '^lost+found$')" ]; }
monter 15M plein rw || { echo "ignoré : montage d'une image impossible"; exit 77; }
"$prog" --batch --volume "$d/plein" > "$d/sortie" 2> "$d/erreur"; c=$?
[ $c -eq 1 ] || echec "volume trop petit : code $c"
grep -q "pas assez d'espace disponible" "$d/erreur" || echec "volume trop petit : message"
vide "$d/plein" || echec "volume trop petit : fichier écrit"

monter 32M lecture ro || echec "montage en lecture seule"
"$prog" --batch --volume "$d/lecture" > "$d/sortie" 2> "$d/erreur"; c=$?
[ $c -eq 1 ] || echec "lecture seule : code $c"
grep -q "protégée en écritur.e" "$d/erreur" || echec "lecture seule : message"

# A whole run on a card-like volume: both rates, nothing left on it.
monter 32M carte rw || echec "montage de la carte"
"$prog" --batch --json --volume "$d/carte" > "$d/sortie.json" || echec "carte : code $?"
python3 -c 'import json,sys; o=json.load(open(sys.argv[1])); assert o["debit_ecriture"] > 0 and o["debit_lecture"] > 0, o' \
  "$d/sortie.json" || echec "carte : débits"
vide "$d/carte" || echec "carte : fichier de test resté"
exit 0
