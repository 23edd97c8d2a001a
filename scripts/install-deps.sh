#!/usr/bin/env bash
# Installs the Debian packages Gillwick builds and runs with, only those that are missing.
set -euo pipefail

packages=(
  # toolchain and test frameworks
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev python3-cryptography-vectors
  # the start-up benchmark's second opinion on PNG decoding
  libspng-dev
  # engine and game libraries
  libsdl2-dev libsdl2-mixer-dev libopenal-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libfreetype-dev libpugixml-dev libstb-dev libjpeg62-turbo-dev libsimdjson-dev nlohmann-json3-dev zlib1g-dev libpng-dev
  libssl-dev libtiff-dev libvorbis-dev libogg-dev
  # asset generator: drawing, sound encoding (libvorbis-dev above), fonts
  libcairo2-dev
  # the Android bridge, built and driven here through a JDK
  openjdk-17-jdk-headless
  fonts-comfortaa fonts-woowa-bm fonts-wqy-microhei fonts-rocknroll
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
