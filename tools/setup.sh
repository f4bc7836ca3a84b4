#!/usr/bin/env bash
# Installs the Debian packages the build, the demo data and the tests need.
# Idempotent: asks apt only for what is missing. Runs as root or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ccache lld ninja-build
  zlib1g-dev libminizip-dev libpng-dev libjpeg62-turbo-dev libstb-dev
  libogg-dev libvorbis-dev libpugixml-dev libtinyxml-dev
  libsdl2-dev libx11-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0 xdg-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-dejavu-core libfreetype-dev
  xvfb xdotool x11-utils imagemagick xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
