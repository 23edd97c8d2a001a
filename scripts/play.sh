#!/usr/bin/env bash
# Builds the game and runs it: in a window when there is a display, otherwise headless with the
# built-in player. Extra arguments go to gillwick.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/gillwick "$@"
else
  # Fifteen minutes of play, a second or two of wall time headless: long enough for several runs to
  # end, each told in a line on standard error.
  exec build/gillwick --headless --autoplay --seconds 900 "$@"
fi
