#!/bin/sh
# Runs a command with KV_TEST_POSTGRESQL set to the address of a throw-away PostgreSQL server
# (in /tmp: the postgres account must reach it, and a socket path must stay short),
# stopped and removed afterwards. Exit 77 (test skipped) when the server cannot start here.
#   avec_postgresql.sh SCRIPT_POSTGRESQL COMMANDE [ARGUMENTS…]
set -u
script="$1"
shift
dossier="$(mktemp -d /tmp/kvpg.XXXXXX)"
trap 'sh "$script" arreter "$dossier"' EXIT
adresse="$(sh "$script" demarrer "$dossier")"
code=$?
if [ "$code" -ne 0 ]; then
    echo "Test sauté : aucun serveur PostgreSQL jetable ne peut démarrer sur cette machine (code $code)."
    exit 77
fi
echo "Serveur PostgreSQL jetable : $adresse"
KV_TEST_POSTGRESQL="$adresse" "$@"
