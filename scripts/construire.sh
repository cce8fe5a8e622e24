#!/usr/bin/env bash
# Installe ce qui manque puis construit toute la suite dans build/ (programmes dans build/bin/).
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$racine/scripts/installer-dependances.sh"
# En CI, un avertissement dans notre code fait échouer la construction.
werror=OFF
if [ -n "${CI:-}" ]; then werror=ON; fi
# ccache, s'il est installé, reprend ce qui a déjà été compilé.
lanceur=()
if command -v ccache >/dev/null 2>&1; then
  lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$racine" -B "$racine/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_WERROR=$werror "${lanceur[@]}" >/dev/null
cmake --build "$racine/build" -j "$(nproc)"
