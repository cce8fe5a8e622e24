#!/bin/sh
# kv_bench_cd --batch on sparse disc images, or with "boucle" on a loop device standing for an
# optical drive: the JSON object, the refusals at 200 000 sectors and the exit codes. The folder,
# the images and the loop device are removed whatever happens.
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

# 200 010 sectors of 2 048 bytes: every read of the measurements lies inside.
truncate -s $((200010 * 2048)) "$d/cd.iso" || exit 1
cible="$d/cd.iso"
if [ "$mode" = boucle ]; then
  [ "$(id -u)" = 0 ] || { echo "ignoré : les périphériques loop demandent les droits de root"; exit 77; }
  command -v losetup >/dev/null 2>&1 || { echo "ignoré : losetup est introuvable"; exit 77; }
  dev=$(losetup --find --show --direct-io=on "$d/cd.iso") || { dev=""; echo "ignoré : losetup a échoué"; exit 77; }
  cible=$dev
fi

"$prog" --batch --json --lecteur "$cible" > "$d/sortie.json" || echec "code de sortie $? sur $cible"
python3 - "$d/sortie.json" "$cible" <<'FIN' || echec "objet JSON"
import json, sys
o = json.load(open(sys.argv[1]))
for k in ("temps_acces_moyen", "temps_acces_max", "taux_transfert_moyen", "taux_transfert_max", "kv_cd"):
    assert isinstance(o[k], int), k
assert o["taux_transfert_moyen"] > 0 and o["taux_transfert_max"] > 0 and o["kv_cd"] > 0
assert o["peripherique"] == sys.argv[2], o["peripherique"]
assert o["lecteur"] == "D:" and o["secteurs"] == 200010, (o["lecteur"], o["secteurs"])
assert isinstance(o["appreciation"], str)
lectures = {"temps_acces_moyen": 500, "temps_acces_max": 200, "taux_transfert_moyen": 500, "taux_transfert_max": 250}
for nom, m in o["mesures"].items():
    assert m["lectures"] == lectures[nom] and m["lectures_echouees"] == 0, (nom, m)
FIN

if [ "$mode" = image ]; then
  truncate -s $((200000 * 2048)) "$d/juste.iso"
  "$prog" --batch --lecteur "$d/juste.iso" > "$d/sortie" 2> "$d/erreur"; c=$?
  [ $c -eq 1 ] || echec "200 000 secteurs : code $c"
  [ -s "$d/sortie" ] && echec "200 000 secteurs : des résultats sur la sortie"
  grep -q "ne contient pas assez de données" "$d/erreur" || echec "200 000 secteurs : message"
  truncate -s $((200001 * 2048)) "$d/assez.iso"
  "$prog" --batch --lecteur "$d/assez.iso" > "$d/texte" 2> "$d/erreur" || echec "200 001 secteurs refusés"
  grep -q "^Indice KV-cd : " "$d/texte" || echec "200 001 secteurs : pas d'indice"
  "$prog" --batch --lecteur "$d/absent.iso" > /dev/null 2> "$d/erreur"; c=$?
  [ $c -eq 1 ] || echec "lecteur absent : code $c"
  grep -q "ce périphérique n'existe pas" "$d/erreur" || echec "lecteur absent : message"
  "$prog" --batch --lecteur > /dev/null 2> "$d/erreur"; c=$?
  [ $c -eq 2 ] || echec "option sans valeur : code $c"
  grep -q "Utilisation : kv_bench_cd --batch" "$d/erreur" || echec "option sans valeur : usage"
  "$prog" --batch --lecteur "" > /dev/null 2> "$d/erreur"; c=$?
  [ $c -eq 2 ] || echec "chemin vide : code $c"
  grep -q "l'option --lecteur attend une valeur" "$d/erreur" || echec "chemin vide : message"
  grep -q "Utilisation : kv_bench_cd --batch" "$d/erreur" || echec "chemin vide : usage"
  mkfifo "$d/tuyau" || exit 1
  timeout 20 "$prog" --batch --lecteur "$d/tuyau" > /dev/null 2> "$d/erreur"; c=$?
  [ $c -eq 124 ] && echec "tube nommé : le programme attend"
  [ $c -eq 1 ] || echec "tube nommé : code $c"
  grep -q "ni un périphérique de type bloc ni un fichier image" "$d/erreur" || echec "tube nommé : message"
fi
exit 0
