#!/bin/sh
# Charge de kv_serveur : 50 clients x 200 publications (par défaut), sur une base SQLite neuve puis
# sur un serveur PostgreSQL jetable ; affiche les requêtes par seconde et vérifie que la base compte
# exactement ce qui a été envoyé.
#   bench/charge_serveur.sh [DOSSIER_BUILD] [CLIENTS] [ENVOIS]
set -u
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$racine/build}"
clients="${2:-50}"
envois="${3:-200}"
serveur_bin="$build/bin/kv_serveur"
charge="$build/bin/bench_charge_serveur"
[ -x "$serveur_bin" ] && [ -x "$charge" ] || { echo "Construisez d'abord kv_serveur et bench_charge_serveur." >&2; exit 2; }

dossier="$(mktemp -d)"
serveur=""
pg=""
nettoyer() {
    [ -n "$serveur" ] && kill "$serveur" 2>/dev/null && wait "$serveur" 2>/dev/null
    [ -n "$pg" ] && sh "$racine/scripts/postgresql-jetable.sh" arreter "$pg"
    rm -rf "$dossier"
}
trap nettoyer EXIT

# Starts kv_serveur on BASE, runs the load, stops it.
mesurer() {
    nom="$1"
    base="$2"
    : >"$dossier/journal.txt"
    "$serveur_bin" --port 0 --base "$base" 2>"$dossier/journal.txt" &
    serveur=$!
    port=""
    for _ in $(seq 1 200); do
        port=$(sed -n 's|.*écoute sur http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$dossier/journal.txt" | head -n 1)
        [ -n "$port" ] && break
        sleep 0.05
    done
    [ -n "$port" ] || { cat "$dossier/journal.txt" >&2; return 1; }
    echo "== $nom"
    "$charge" "http://127.0.0.1:$port" "$base" --clients "$clients" --envois "$envois"
    code=$?
    kill "$serveur"
    wait "$serveur"
    serveur=""
    tail -n 1 "$dossier/journal.txt"
    return $code
}

resultat=0
mesurer "SQLite" "$dossier/charge.sqlite" || resultat=1

pg="$(mktemp -d /tmp/kvpg.XXXXXX)"
if adresse="$(sh "$racine/scripts/postgresql-jetable.sh" demarrer "$pg")"; then
    mesurer "PostgreSQL" "$adresse" || resultat=1
else
    echo "== PostgreSQL : serveur jetable impossible à démarrer ici, mesure sautée."
fi
exit $resultat
