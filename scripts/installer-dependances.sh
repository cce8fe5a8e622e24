#!/usr/bin/env bash
# Installe les paquets Debian nécessaires à la construction, aux tests et aux captures d'écran.
# Rapide quand tout est déjà là : on ne lance apt-get que pour ce qui manque.
set -euo pipefail

PAQUETS=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-charts-dev qt6-qpa-plugins qt6-translations-l10n libqt6opengl6-dev libxkbcommon-dev libgl-dev
  libcurl4-openssl-dev
  libx11-dev libxft-dev libxrender-dev libfontconfig-dev fontconfig fonts-liberation
  xvfb xauth x11-apps x11-utils imagemagick
  libsqlite3-dev libgtest-dev
  dosfstools qt6-httpserver-dev qt6-websockets-dev libqt6sql6-sqlite libqt6sql6-psql postgresql
  dbus
  python3 pci.ids usb.ids
)

manquants=()
for p in "${PAQUETS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    manquants+=("$p")
  fi
done

if [ ${#manquants[@]} -eq 0 ]; then
  exit 0
fi

echo "Installation des paquets manquants : ${manquants[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "Erreur : il manque des paquets (${manquants[*]}) et ce compte n'a pas les droits pour les installer." >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${manquants[@]}"
