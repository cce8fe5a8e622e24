#!/bin/sh
# Un serveur PostgreSQL jetable dans un dossier temporaire, pour les tests et les mesures de charge
# de kv_serveur : socket Unix seulement (aucun port TCP ouvert), authentification « trust ».
#   scripts/postgresql-jetable.sh demarrer DOSSIER   # écrit l'adresse postgresql://… sur la sortie
#   scripts/postgresql-jetable.sh arreter DOSSIER    # arrête le serveur et supprime DOSSIER
# Code 77 quand PostgreSQL ne peut pas démarrer ici (la raison sur la sortie d'erreur).
# Sous root (CI), initdb et postgres refusent de tourner : ils tournent sous le compte postgres.
set -u

action="${1:-}"
dossier="${2:-}"
if [ -z "$action" ] || [ -z "$dossier" ] || [ ! -d "$dossier" ]; then
    echo "usage : $0 demarrer|arreter DOSSIER (un dossier existant)" >&2
    exit 2
fi

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
compte=""
if [ "$(id -u)" -eq 0 ]; then
    compte="postgres"
fi
executer() {
    if [ -n "$compte" ]; then
        runuser -u "$compte" -- "$@"
    else
        "$@"
    fi
}

case "$action" in
demarrer)
    if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
        echo "PostgreSQL n'est pas installé (paquet postgresql) : pas de serveur jetable." >&2
        exit 77
    fi
    if [ -n "$compte" ]; then
        if ! id -u "$compte" >/dev/null 2>&1 || ! command -v runuser >/dev/null 2>&1; then
            echo "Sous root, PostgreSQL doit tourner sous le compte $compte, absent (ou runuser absent)." >&2
            exit 77
        fi
        chown "$compte" "$dossier"
    fi
    mkdir -p "$dossier/sockets"
    if [ -n "$compte" ]; then
        chown "$compte" "$dossier/sockets"
    fi
    if ! executer "$bin/initdb" -D "$dossier/donnees" -U korvel --auth=trust --no-locale -E UTF8 \
            >"$dossier/initdb.log" 2>&1; then
        echo "initdb a échoué :" >&2
        cat "$dossier/initdb.log" >&2
        exit 77
    fi
    if ! executer "$bin/pg_ctl" -D "$dossier/donnees" -l "$dossier/postgresql.log" -w -t 30 \
            -o "-c listen_addresses= -k $dossier/sockets -p 5432" start >/dev/null 2>&1; then
        echo "Le serveur PostgreSQL n'a pas démarré :" >&2
        cat "$dossier/postgresql.log" >&2
        exit 77
    fi
    if ! executer "$bin/createdb" -h "$dossier/sockets" -p 5432 -U korvel korvel >&2; then
        echo "createdb a échoué." >&2
        exit 77
    fi
    echo "postgresql:///korvel?host=$dossier/sockets&port=5432&user=korvel"
    ;;
arreter)
    if [ -n "$bin" ] && [ -f "$dossier/donnees/postmaster.pid" ]; then
        executer "$bin/pg_ctl" -D "$dossier/donnees" -m fast -w stop >/dev/null 2>&1
    fi
    rm -rf "$dossier"
    ;;
*)
    echo "usage : $0 demarrer|arreter DOSSIER" >&2
    exit 2
    ;;
esac
