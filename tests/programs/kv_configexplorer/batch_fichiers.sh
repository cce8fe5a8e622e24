#!/bin/sh
# The explorer's batch mode given hostile files: a FIFO as a snapshot or as a name list, a link
# planted where the stylesheet goes, empty or missing values, an output that cannot be written.
# Usage: batch_fichiers.sh KV_CONFIGEXPLORER KORVEL
set -u
explorateur=$1
korvel=$2
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

# A machine read from an empty tree: nothing of this computer goes into the test.
mkdir "$d/vide"
"$korvel" --batch --racine "$d/vide" --enregistrer "$d/M.sis" >/dev/null 2>&1 || echec "instantané de départ"

# A missing file: its French cause, code 1.
"$explorateur" --batch /nulle/part.sis >/dev/null 2>"$d/err"; c=$?
[ $c -eq 1 ] || echec "fichier absent : code $c"
grep -q "Impossible d'ouvrir le fichier « /nulle/part.sis » : fichier ou dossier introuvable." "$d/err" || echec "fichier absent : $(cat "$d/err")"

# A FIFO given as a snapshot is refused at once instead of waiting for a writer.
mkfifo "$d/tube.sis"
timeout 20 "$explorateur" --batch "$d/tube.sis" >/dev/null 2>"$d/err"; c=$?
[ $c -eq 1 ] || echec "tube comme instantané : code $c"
grep -q "ce n'est pas un fichier ordinaire" "$d/err" || echec "tube comme instantané : $(cat "$d/err")"

# A FIFO named like a device name list in the working folder: the tree still comes.
mkdir "$d/travail" && mkfifo "$d/travail/PCIDEVS.TXT" "$d/travail/USBDEVS.TXT"
(cd "$d/travail" && timeout 20 "$explorateur" --batch "$d/M.sis" >"$d/arbre" 2>"$d/err"); c=$?
[ $c -eq 0 ] || echec "listes de noms en tube : code $c $(cat "$d/err")"
[ -s "$d/arbre" ] || echec "listes de noms en tube : arbre vide"

# The stylesheet's place taken by a link to another file: nothing written through it, and the
# report is not left without its stylesheet either.
mkdir "$d/rapport" && echo "à garder" > "$d/victime"
ln -s "$d/victime" "$d/rapport/SIXMLReport.xsl"
"$explorateur" --batch --xml "$d/rapport/r.xml" "$d/M.sis" >/dev/null 2>"$d/err"; c=$?
[ $c -eq 1 ] || echec "feuille de style en lien : code $c"
[ "$(cat "$d/victime")" = "à garder" ] || echec "la cible du lien a été écrasée"
[ -L "$d/rapport/SIXMLReport.xsl" ] || echec "le lien a disparu"
[ ! -e "$d/rapport/r.xml" ] || echec "rapport écrit sans sa feuille de style"
grep -q "SIXMLReport.xsl » : c'est un lien symbolique" "$d/err" || echec "feuille de style en lien : $(cat "$d/err")"
[ "$(ls -A "$d/rapport")" = "SIXMLReport.xsl" ] || echec "fichiers provisoires laissés : $(ls -A "$d/rapport")"
# The report itself over a FIFO.
rm "$d/rapport/SIXMLReport.xsl" && mkfifo "$d/rapport/r.xml"
timeout 20 "$explorateur" --batch --xml "$d/rapport/r.xml" "$d/M.sis" >/dev/null 2>"$d/err"; c=$?
[ $c -eq 1 ] || echec "rapport sur un tube : code $c"
[ -p "$d/rapport/r.xml" ] || echec "le tube a été remplacé"

# Empty values are usage errors (2); a missing tree is a failure (1).
for option in --xml --csv --racine; do
  "$explorateur" --batch $option "" >/dev/null 2>"$d/err"; c=$?
  [ $c -eq 2 ] || echec "$option vide : code $c"
  grep -q "kv_configexplorer : option inconnue : $option" "$d/err" || echec "$option vide : $(cat "$d/err")"
done
"$explorateur" --batch --racine /nulle/part >/dev/null 2>"$d/err"; c=$?
[ $c -eq 1 ] || echec "--racine absente : code $c"
grep -q "« /nulle/part » (--racine) est introuvable" "$d/err" || echec "--racine absente : $(cat "$d/err")"

# An output that cannot be written is a failure, whatever the output.
for args in "$d/M.sis" "--json $d/M.sis" "--synthese --csv os $d/M.sis"; do
  "$explorateur" --batch $args >/dev/full 2>"$d/err"; c=$?
  [ $c -eq 1 ] || echec "sortie pleine ($args) : code $c"
  grep -q "kv_configexplorer : la sortie standard n'a pas pu être écrite : disque plein." "$d/err" || echec "sortie pleine ($args) : $(cat "$d/err")"
done
"$explorateur" --batch "$d/M.sis" >&- 2>"$d/err"; c=$?
[ $c -eq 1 ] || echec "sortie fermée : code $c"
grep -q "la sortie standard n'a pas pu être écrite" "$d/err" || echec "sortie fermée : $(cat "$d/err")"
echo "ok"
