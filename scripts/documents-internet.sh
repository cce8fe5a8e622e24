#!/bin/sh
# Écrit les six documents du test internet dans DOSSIER/testhttp/, à leur taille exacte, pour que
# n'importe quel serveur web puisse les servir :
#   scripts/documents-internet.sh /var/www/html
#   KORVEL_SERVEUR_TESTHTTP=http://mon-serveur kv_bench_internet
set -eu

if [ $# -ne 1 ] || [ -z "$1" ]; then
    echo "usage : $0 DOSSIER" >&2
    exit 2
fi
dossier="$1/testhttp"
mkdir -p "$dossier"

# Texte sans signification, seule la taille compte.
ecrire() {
    nom="$1"
    taille="$2"
    yes 'Korvel 2008 - document de test de la connexion internet -----' | head -c "$taille" >"$dossier/$nom.tmp"
    mv "$dossier/$nom.tmp" "$dossier/$nom"
}

ecrire http1ko.htm 1024
ecrire http4ko.htm 4096
ecrire http16ko.htm 16384
ecrire http100ko.htm 102400
ecrire http1024ko.htm 1048576
ecrire http4096ko.htm 4194304
echo "Documents écrits dans $dossier"
