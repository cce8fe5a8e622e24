#!/usr/bin/env bash
# Construit la suite avec AddressSanitizer et UndefinedBehaviorSanitizer dans build-san/ et y lance
# tous les tests sous Xvfb : une erreur de mémoire ou un comportement indéfini fait échouer le test.
# KV_OPTIMISATION change l'optimisation de cette construction (par défaut « -O1 -g1 » : des rapports
# avec numéros de ligne) ; KV_DOSSIER_SAN, son dossier (par défaut build-san).
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
optimisation="${KV_OPTIMISATION:--O1 -g1}"
dossier="$racine/${KV_DOSSIER_SAN:-build-san}"
bash "$racine/scripts/installer-dependances.sh"
lanceur=()
if command -v ccache >/dev/null 2>&1; then
  lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$racine" -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$optimisation" -DKV_SANITISEURS=ON -DKV_WERROR=ON "${lanceur[@]}" >/dev/null
cmake --build "$dossier" -j "$(nproc)"

export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 0700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
export QTEST_FUNCTION_TIMEOUT=300000
# Les fuites de Qt et des bibliothèques du système à la sortie ne sont pas les nôtres.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY

cd "$dossier"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --timeout 900 -j "$(nproc)" "$@"
