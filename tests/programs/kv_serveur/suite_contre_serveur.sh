#!/bin/sh
# kv_bench_internet --batch --publier against a running kv_serveur: the six test documents come
# from it, and the result it publishes shows up in /resultats.json.
#   suite_contre_serveur.sh KV_SERVEUR KV_BENCH_INTERNET
set -u
serveur_bin="$1"
internet="$2"
command -v python3 >/dev/null 2>&1 || { echo "python3 absent"; exit 77; }

dossier="$(mktemp -d)"
serveur=""
nettoyer() {
    [ -n "$serveur" ] && kill "$serveur" 2>/dev/null && wait "$serveur" 2>/dev/null
    rm -rf "$dossier"
}
trap nettoyer EXIT
echec() { echo "ÉCHEC : $*" >&2; cat "$dossier/journal.txt" >&2; exit 1; }

"$serveur_bin" --port 0 --base "$dossier/resultats.sqlite" 2>"$dossier/journal.txt" &
serveur=$!
port=""
for _ in $(seq 1 200); do
    port=$(sed -n 's|.*écoute sur http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$dossier/journal.txt" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.05
done
[ -n "$port" ] || echec "kv_serveur n'a pas démarré"
base="http://127.0.0.1:$port"

KORVEL_SERVEUR_TESTHTTP="$base" KORVEL_SERVEUR_RESULTATS="$base" QT_QPA_PLATFORM=offscreen \
    "$internet" --batch --json --publier --materiel "Fibre du club & labo, 1 Gbit/s" --email "club@exemple.fr" \
    >"$dossier/sortie.json" 2>"$dossier/erreurs.txt" || echec "kv_bench_internet : code $? : $(cat "$dossier/erreurs.txt")"

python3 - "$dossier/sortie.json" "$base" <<'PY' || echec "résultat publié absent"
import json, sys, urllib.request
lignes = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
mesure = lignes[0]
assert [d["octets"] for d in mesure["documents"]][:4] == [4096, 16384, 102400, 1048576], mesure
direct = urllib.request.build_opener(urllib.request.ProxyHandler({}))
page = json.load(direct.open(sys.argv[2] + "/resultats.json", timeout=10))
internet = [p for p in page["programmes"] if p["code"] == "INTERNET"][0]["resultats"]
assert len(internet) == 1, internet
r = internet[0]
assert r["materiel"] == "Fibre du club & labo, 1 Gbit/s", r
assert r["valeur"] == str(mesure["kv_internet"]) and r["valeur2"] == str(mesure["debit"]) and r["valeur3"] == "0", (r, mesure)
assert "email" not in r and "club@exemple.fr" not in json.dumps(page)
PY
for f in http1ko http4ko http16ko http100ko http1024ko; do
    grep -q "\"GET /testhttp/$f.htm\" 200" "$dossier/journal.txt" || echec "$f.htm non demandé"
done
grep -q '"GET /indices/submit.php?c=INTERNET&i=&d=Fibre%20du%20club%20%26%20labo%2C%201%20Gbit%2Fs&v=' "$dossier/journal.txt" \
    || echec "publication absente du journal"

kill "$serveur"
wait "$serveur"
code=$?
serveur=""
[ "$code" -eq 0 ] || echec "code $code après SIGTERM"
grep -q "Publications reçues depuis le démarrage : 1 ;" "$dossier/journal.txt" || echec "arrêt non journalisé"
echo "OK"
