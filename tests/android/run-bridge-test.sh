#!/usr/bin/env bash
# Compiles the stand-in host and runs it against the game library: JAVAC JAVA LIBRARY PROBE ASSETS WORK
set -euo pipefail
javac="$1" java="$2" library="$3" probe="$4" assets="$5" work="$6"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$work"
mkdir -p "$work/classes" "$work/data"
"$javac" -d "$work/classes" "$here"/java/com/gillwick/game/*.java
exec "$java" -Xcheck:jni -cp "$work/classes" com.gillwick.game.BridgeTest "$library" "$probe" "$assets" "$work/data"
