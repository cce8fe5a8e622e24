#!/bin/sh
# kv_bench_internet --batch against the six documents written by documents-internet.sh and served
# by Python's web server on 127.0.0.1; then against a port where nothing listens.
#   batch_internet.sh PROGRAMME SCRIPT_DOCUMENTS
set -u
programme="$1"
documents="$2"
command -v python3 >/dev/null 2>&1 || { echo "python3 absent"; exit 77; }

dossier="$(mktemp -d)"
serveur=""
nettoyer() {
    [ -n "$serveur" ] && kill "$serveur" 2>/dev/null && wait "$serveur" 2>/dev/null
    rm -rf "$dossier"
}
trap nettoyer EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

sh "$documents" "$dossier/www" >/dev/null || echec "documents non écrits"
for f in http1ko:1024 http4ko:4096 http16ko:16384 http100ko:102400 http1024ko:1048576 http4096ko:4194304; do
    taille=$(wc -c <"$dossier/www/testhttp/${f%%:*}.htm")
    [ "$taille" -eq "${f##*:}" ] || echec "${f%%:*}.htm fait $taille octets"
done

python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$dossier/www" >"$dossier/serveur.log" 2>&1 &
serveur=$!
port=""
for _ in $(seq 1 100); do
    port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$dossier/serveur.log" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.05
done
[ -n "$port" ] || echec "le serveur Python n'a pas démarré"
python3 - "$port" <<'PY' || echec "le serveur Python ne répond pas"
import sys, time, urllib.request
direct = urllib.request.build_opener(urllib.request.ProxyHandler({}))
for _ in range(100):
    try:
        direct.open("http://127.0.0.1:%s/testhttp/http1ko.htm" % sys.argv[1], timeout=5).read()
        sys.exit(0)
    except OSError:
        time.sleep(0.05)
sys.exit(1)
PY

KORVEL_SERVEUR_TESTHTTP="http://127.0.0.1:$port" QT_QPA_PLATFORM=offscreen \
    "$programme" --batch --json >"$dossier/sortie.json" 2>"$dossier/erreurs.txt" || echec "code $? : $(cat "$dossier/erreurs.txt")"
python3 - "$dossier/sortie.json" <<'PY' || exit 1
import json, sys
r = json.load(open(sys.argv[1]))
for cle in ("octets", "duree_ms", "debit", "kv_internet", "appreciation", "serveur", "documents"):
    assert cle in r, cle
docs = r["documents"]
assert [d["chemin"] for d in docs][:4] == ["/testhttp/http4ko.htm", "/testhttp/http16ko.htm",
        "/testhttp/http100ko.htm", "/testhttp/http1024ko.htm"], docs
assert [d["octets"] for d in docs][:4] == [4096, 16384, 102400, 1048576], docs
if len(docs) == 5:
    assert docs[4] == {"chemin": "/testhttp/http4096ko.htm", "octets": 4194304, "duree_ms": r["duree_ms"]}, docs
    assert r["octets"] == 4194304
else:
    assert r["octets"] == 1171456 and r["duree_ms"] >= 12000
assert r["debit"] > 0 and r["kv_internet"] > 0, r
PY
grep -q '"GET /testhttp/http1ko.htm HTTP/1.0" 200' "$dossier/serveur.log" || echec "requête d'échauffement absente"

kill "$serveur"; wait "$serveur" 2>/dev/null; serveur=""
KORVEL_SERVEUR_TESTHTTP="http://127.0.0.1:$port" QT_QPA_PLATFORM=offscreen \
    "$programme" --batch >"$dossier/sortie.txt" 2>"$dossier/erreurs.txt"
code=$?
[ "$code" -eq 1 ] || echec "code $code sans serveur"
grep -q "Impossible d'effectuer le test. (connexion refusée)" "$dossier/erreurs.txt" || echec "message : $(cat "$dossier/erreurs.txt")"
echo "OK"
