#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; only the missing ones.
set -euo pipefail

PACKAGES=(
  g++ make cmake pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev fonts-dejavu-core
  liblua5.2-dev libluabind-dev libboost-dev libtinyxml-dev libopenjp2-7-dev libpng-dev
  libgl-dev libgl1-mesa-dri libglx-mesa0 libx11-dev libxtst-dev
  xvfb xauth
  libgtest-dev libbenchmark-dev libopenjp2-tools libvorbis-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
