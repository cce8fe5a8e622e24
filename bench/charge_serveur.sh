#!/bin/sh
# Charge de kv_serveur : 50 clients x 200 publications (par défaut), sur une base SQLite neuve ;
# puis les mêmes publications pendant que 1000 connexions inactives et 500 clients « slowloris »
# restent ouverts (chaque publication doit recevoir sa réponse en moins d'une seconde) ; puis la
# mémoire du serveur sous une adresse de 150 Mo et un million d'en-têtes (moins de 50 Mo) ; enfin
# la charge simple sur un serveur PostgreSQL jetable. Affiche les requêtes par seconde et vérifie
# que la base compte exactement ce qui a été envoyé. Tout reste sur 127.0.0.0/8.
#   bench/charge_serveur.sh [DOSSIER_BUILD] [CLIENTS] [ENVOIS] [INACTIVES] [LENTES]
set -u
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$racine/build}"
clients="${2:-50}"
envois="${3:-200}"
inactives="${4:-1000}"
lentes="${5:-500}"
serveur_bin="$build/bin/kv_serveur"
charge="$build/bin/bench_charge_serveur"
[ -x "$serveur_bin" ] && [ -x "$charge" ] || { echo "Construisez d'abord kv_serveur et bench_charge_serveur." >&2; exit 2; }
# Une connexion par descripteur, des deux côtés.
ulimit -n 8192 2>/dev/null || ulimit -n "$(ulimit -H -n)" 2>/dev/null || true

dossier="$(mktemp -d)"
serveur=""
pg=""
nettoyer() {
    [ -n "$serveur" ] && kill "$serveur" 2>/dev/null && wait "$serveur" 2>/dev/null
    [ -n "$pg" ] && sh "$racine/scripts/postgresql-jetable.sh" arreter "$pg"
    rm -rf "$dossier"
}
trap nettoyer EXIT

# Starts kv_serveur on BASE; sets $serveur and $port.
demarrer() {
    : >"$dossier/journal.txt"
    "$serveur_bin" --port 0 --base "$1" 2>"$dossier/journal.txt" &
    serveur=$!
    port=""
    for _ in $(seq 1 200); do
        port=$(sed -n 's|.*écoute sur http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$dossier/journal.txt" | head -n 1)
        [ -n "$port" ] && break
        sleep 0.05
    done
    [ -n "$port" ] || { cat "$dossier/journal.txt" >&2; return 1; }
}

arreter() {
    kill "$serveur"
    wait "$serveur"
    serveur=""
    tail -n 1 "$dossier/journal.txt"
}

# Runs the load on BASE (extra options for bench_charge_serveur after it), then stops the server.
mesurer() {
    nom="$1"
    base="$2"
    shift 2
    demarrer "$base" || return 1
    echo "== $nom"
    "$charge" "http://127.0.0.1:$port" "$base" --clients "$clients" --envois "$envois" "$@"
    code=$?
    grep -c '" 503 ' "$dossier/journal.txt" | sed 's/^/réponses 503 du serveur : /'
    arreter
    return $code
}

resultat=0
mesurer "SQLite" "$dossier/charge.sqlite" || resultat=1
# Three times as many publications: past the 10 s after which the server closes the idle ones.
envois_normal="$envois"
envois=$((envois * 3))
mesurer "SQLite, avec $inactives connexions inactives et $lentes lentes tenues ouvertes" "$dossier/attaque.sqlite" \
    --inactives "$inactives" --lentes "$lentes" || resultat=1
envois="$envois_normal"

if demarrer "$dossier/memoire.sqlite"; then
    echo "== Mémoire sous de très grosses requêtes"
    "$charge" "http://127.0.0.1:$port" --grosses-requetes "$serveur" || resultat=1
    arreter
else
    resultat=1
fi

pg="$(mktemp -d /tmp/kvpg.XXXXXX)"
if adresse="$(sh "$racine/scripts/postgresql-jetable.sh" demarrer "$pg")"; then
    mesurer "PostgreSQL" "$adresse" || resultat=1
else
    echo "== PostgreSQL : serveur jetable impossible à démarrer ici, mesure sautée."
fi
exit $resultat
