#!/usr/bin/env bash
# The game in the browser: installs what is missing (emscripten, chromium), fetches the C
# sources the web build compiles (scripts/web-sources.sh), builds the native asset generator's
# assets into build/ and the web build into build-web/, then serves it on 127.0.0.1.
#
#   bash scripts/web.sh              build, then serve on port $GILLWICK_WEB_PORT (8080)
#   bash scripts/web.sh --build-only build, no server (CI, then: ctest --test-dir build-web)
set -euo pipefail
cd "$(dirname "$0")/.."

serve=1
case "${1:-}" in
  "") ;;
  --build-only) serve=0 ;;
  *) echo "usage: bash scripts/web.sh [--build-only]" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh
web_packages=(emscripten chromium dpkg-dev)
missing=()
for p in "${web_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
bash scripts/web-sources.sh

# Emscripten's tools need Debian's acorn, which a node from outside Debian does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
jobs="$(nproc)"

native="${GILLWICK_BUILD_DIR:-build}"
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# The assets, and the native game the browser test compares its screenshots with.
cmake --build "$native" --parallel "$jobs" --target gillwick_assets gillwick

web="${GILLWICK_WEB_BUILD_DIR:-build-web}"
emcmake cmake -S . -B "$web" -G Ninja -DGILLWICK_WEB=ON \
  -DCMAKE_BUILD_TYPE="${GILLWICK_WEB_BUILD_TYPE:-Release}" \
  -DGILLWICK_NATIVE_BUILD_DIR="$(cd "$native" && pwd)" \
  -DGILLWICK_WEB_SOURCES="$(cd "${GILLWICK_WEB_SOURCES:-build-web-sources}" && pwd)" >/dev/null
cmake --build "$web" --parallel "$jobs"

if [ "$serve" -eq 1 ]; then
  exec node frontends/web/serve.mjs "$web" "${GILLWICK_WEB_PORT:-8080}"
fi
