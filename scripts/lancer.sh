#!/usr/bin/env bash
# Installe, construit et démarre la suite. Sans affichage graphique, le test du processeur est
# lancé en mode texte.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$racine/scripts/construire.sh"
bin="$racine/build/bin"

programme=""
for candidat in Korvel kv_bench_cpu; do
  if [ -x "$bin/$candidat" ]; then programme="$candidat"; break; fi
done
if [ -z "$programme" ]; then
  echo "La suite est construite, mais aucun de ses programmes n'est encore disponible dans $bin." >&2
  exit 1
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Aucun affichage graphique n'est disponible : le test du processeur est lancé en mode texte (--batch)."
  exec "$bin/kv_bench_cpu" --batch "$@"
fi
exec "$bin/$programme" "$@"
