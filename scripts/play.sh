#!/usr/bin/env bash
# Builds the game and runs it: in a window when there is a display, otherwise headless with the
# built-in player. Extra arguments go to gillwick.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/gillwick "$@"
else
  exec build/gillwick --headless --autoplay --seconds 60 "$@"
fi
