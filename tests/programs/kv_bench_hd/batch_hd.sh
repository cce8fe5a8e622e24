#!/bin/sh
# kv_bench_hd --batch on a sparse image file, or with "boucle" on a loop device over it: the JSON
# object, the refusals and the exit codes. The folder, the image and the loop device are removed
# whatever happens.
set -u
prog=$1
mode=${2:-image}
d=$(mktemp -d) || exit 1
dev=""
nettoyer() {
  [ -n "$dev" ] && losetup --detach "$dev"
  rm -rf "$d"
}
trap nettoyer EXIT
trap 'exit 1' INT TERM HUP
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

# 2 GiB, sparse: more than the 1 810 Mo the measurements reach.
truncate -s 2G "$d/disque.img" || exit 1
cible="$d/disque.img"
if [ "$mode" = boucle ]; then
  [ "$(id -u)" = 0 ] || { echo "ignoré : les périphériques loop demandent les droits de root"; exit 77; }
  command -v losetup >/dev/null 2>&1 || { echo "ignoré : losetup est introuvable"; exit 77; }
  dev=$(losetup --find --show --direct-io=on "$d/disque.img") || { dev=""; echo "ignoré : losetup a échoué"; exit 77; }
  cible=$dev
fi

"$prog" --batch --json --disque "$cible" > "$d/sortie.json" || echec "code de sortie $? sur $cible"
python3 - "$d/sortie.json" "$cible" <<'FIN' || echec "objet JSON"
import json, sys
o = json.load(open(sys.argv[1]))
for k in ("temps_acces_moyen", "temps_acces_max", "taux_transfert_moyen", "taux_transfert_max", "kv_hd"):
    assert isinstance(o[k], int), k
assert o["temps_acces_moyen"] >= 0 and o["temps_acces_max"] >= 0
# The access times with their decimals: the same quantities as the whole figures, untruncated.
for k in ("temps_acces_moyen", "temps_acces_max"):
    v = o[k + "_ms"]
    assert isinstance(v, (int, float)) and not isinstance(v, bool), k
    assert o[k] - 1e-6 <= v <= o[k] + 1 + 1e-6, (k, v, o[k])
assert o["taux_transfert_moyen"] > 0 and o["taux_transfert_max"] > 0
assert o["peripherique"] == sys.argv[2], o["peripherique"]
assert o["appreciation"] in ("Performances moyennes", "Bonnes performances", "Très bonnes performances",
                             "Excellentes performances", "Performances exceptionnelles"), o["appreciation"]
assert o["lecture_directe"] is True
assert o["geometrie"] == {"cylindres": 261, "tetes": 255, "secteurs": 63}, o["geometrie"]
lectures = {"temps_acces_moyen": 2000, "temps_acces_max": 2000, "taux_transfert_moyen": 2000, "taux_transfert_max": 80}
for nom, m in o["mesures"].items():
    assert m["lectures"] == lectures[nom] and m["lectures_echouees"] == 0, (nom, m)
FIN

if [ "$mode" = image ]; then
  "$prog" --batch --disque "$d/disque.img" > "$d/texte" || echec "mode texte"
  grep -q "^Indice KV-hd : " "$d/texte" || echec "mode texte : pas d'indice"
  grep -Eq "^Temps d'accès moyen : ([0-9],[0-9]{1,2}|[0-9]{2,}) ms$" "$d/texte" || echec "mode texte : temps d'accès"
  truncate -s 64M "$d/petit.img"
  "$prog" --batch --disque "$d/petit.img" > /dev/null 2> "$d/erreur"; c=$?
  [ $c -eq 1 ] || echec "petit disque : code $c"
  grep -q "est trop petit pour ce test" "$d/erreur" || echec "petit disque : message"
  "$prog" --batch --json --disque "$d/absent.img" > "$d/sortie" 2> "$d/erreur"; c=$?
  [ $c -eq 1 ] || echec "disque absent : code $c"
  [ -s "$d/sortie" ] && echec "disque absent : des résultats sur la sortie"
  grep -q "ce périphérique n'existe pas" "$d/erreur" || echec "disque absent : message"
  "$prog" --batch --disque > /dev/null 2> "$d/erreur"; c=$?
  [ $c -eq 2 ] || echec "option sans valeur : code $c"
  grep -q "Utilisation : kv_bench_hd --batch" "$d/erreur" || echec "option sans valeur : usage"
  "$prog" --batch --json --disque "" > "$d/sortie" 2> "$d/erreur"; c=$?
  [ $c -eq 2 ] || echec "chemin vide : code $c"
  [ -s "$d/sortie" ] && echec "chemin vide : des résultats sur la sortie"
  grep -q "l'option --disque attend une valeur" "$d/erreur" || echec "chemin vide : message"
  grep -q "Utilisation : kv_bench_hd --batch" "$d/erreur" || echec "chemin vide : usage"
  # A FIFO is refused at once: never opened, so nothing waits for a writer.
  mkfifo "$d/tuyau" || exit 1
  timeout 20 "$prog" --batch --disque "$d/tuyau" > /dev/null 2> "$d/erreur"; c=$?
  [ $c -eq 124 ] && echec "tube nommé : le programme attend"
  [ $c -eq 1 ] || echec "tube nommé : code $c"
  grep -q "ni un périphérique de type bloc ni un fichier image" "$d/erreur" || echec "tube nommé : message"
  : > "$d/vide.img"
  "$prog" --batch --disque "$d/vide.img" > /dev/null 2> "$d/erreur"; c=$?
  [ $c -eq 1 ] || echec "image vide : code $c"
  grep -q "est trop petit pour ce test : .*il est vide" "$d/erreur" || echec "image vide : message"
  # An image this account may not read: its permissions, not the "disk" group. Root reads
  # everything, so it runs the program as nobody.
  truncate -s 2G "$d/interdit.img"
  chmod 755 "$d"
  if [ "$(id -u)" = 0 ]; then
    chmod 600 "$d/interdit.img"
    lancer() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
  else
    chmod 000 "$d/interdit.img"
    lancer() { "$@"; }
  fi
  if [ "$(id -u)" != 0 ] || command -v setpriv >/dev/null 2>&1; then
    lancer "$prog" --batch --disque "$d/interdit.img" > /dev/null 2> "$d/erreur"; c=$?
    [ $c -eq 1 ] || echec "image interdite : code $c"
    grep -q "n'a pas le droit de lire ce fichier" "$d/erreur" || echec "image interdite : message"
    grep -q "groupe" "$d/erreur" && echec "image interdite : le groupe « disk » n'y est pour rien"
  fi
fi
exit 0
