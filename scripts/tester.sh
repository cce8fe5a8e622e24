#!/usr/bin/env bash
# Installe, construit et lance tous les tests sous un affichage virtuel (Xvfb).
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# En CI, une seule construction, à l'optimisation de la suite livrée, avec les avertissements en
# erreurs et sous AddressSanitizer et UndefinedBehaviorSanitizer : toute la suite de tests y passe.
if [ -n "${CI:-}" ]; then
  export KV_OPTIMISATION="-O2 -g1"
  exec bash "$racine/scripts/tester-sanitiseurs.sh" "$@"
fi

bash "$racine/scripts/construire.sh"

# Les tests ont leur propre dossier d'exécution, jamais celui de l'utilisateur.
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 0700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
# Une boîte modale que personne ne ferme doit faire échouer le test, pas bloquer la suite.
export QTEST_FUNCTION_TIMEOUT=120000
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY

cd "$racine/build"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --timeout 600 -j "$(nproc)" "$@"
