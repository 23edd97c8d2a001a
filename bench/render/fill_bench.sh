#!/bin/bash
# Fill, side by side: the built game played by its built-in player with the asset generator's
# tiles files (mostly transparent pictures drawn as meshes over their content) and with the same
# assets without them (every picture drawn whole, as before the meshes). Round after round, so that
# the machine's drift touches both alike; medians of the rounds.
#
#  - pixels blended per run frame, in full frames (the headless summary's count; the same on any
#    machine), and the draw calls and shader programs built beside it, over ten minutes of play;
#  - a frame drawn through GLES2 offscreen (Mesa's llvmpipe, where the CPU is the GPU): process CPU
#    per frame over 40 s of play from launch, drawn at 640 x 1136.
#
# Usage: bench/render/fill_bench.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=${1:-build}
rounds=${2:-3}
game="$build/gillwick"
assets=$(realpath "$build/assets")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The same files, linked, less the tiles files.
mkdir -p "$work/whole"
cp -as "$assets/." "$work/whole/"
find "$work/whole" -name '*.tiles' -delete

summary() { # VARIANT_ASSETS
    rm -rf "$work/data"
    "$game" --headless --autoplay --seconds 600 --clock 1700000000 --assets "$1" --data-dir "$work/data" 2>/dev/null |
        python3 -c 'import json,sys; j=json.load(sys.stdin); d=j["draws"]; s=d["blendedScreens"]; print(s["mean"], s["max"], d["mean"], j["programsBuilt"])'
}
glFrame() { # VARIANT_ASSETS -> ms of process CPU a frame
    rm -rf "$work/data"
    /usr/bin/time -o "$work/time" -f "%U %S" "$game" --headless --autoplay --seconds 40 --clock 1700000000 \
        --assets "$1" --data-dir "$work/data" --screenshot "39.9:$work/shot.png" > "$work/summary.json" 2>/dev/null
    python3 -c 'import json,sys; u,s=map(float,open(sys.argv[1]).read().split()[-2:]); f=json.load(open(sys.argv[2]))["frames"]; print(1000*(u+s)/f)' "$work/time" "$work/summary.json"
}

declare -A fill gl
for round in $(seq "$rounds"); do
    for variant in whole meshes; do
        dir=$assets
        [ "$variant" = whole ] && dir="$work/whole"
        fill[$variant]+="$(summary "$dir");"
        gl[$variant]+="$(glFrame "$dir") "
    done
done
python3 - "${fill[whole]}" "${fill[meshes]}" "${gl[whole]}" "${gl[meshes]}" <<'PY'
import statistics, sys
def rows(text):
    return [list(map(float, r.split())) for r in text.split(';') if r.strip()]
fw, fm = rows(sys.argv[1]), rows(sys.argv[2])
gw, gm = list(map(float, sys.argv[3].split())), list(map(float, sys.argv[4].split()))
med = lambda rs, i: statistics.median(r[i] for r in rs)
print(f"{'':34}{'whole':>10}{'meshes':>10}")
print(f"{'full frames blended, run mean':34}{med(fw,0):10.2f}{med(fm,0):10.2f}   goal <= 2.5: {'met' if med(fm,0) <= 2.5 else 'not met'}")
print(f"{'full frames blended, run max':34}{med(fw,1):10.2f}{med(fm,1):10.2f}")
print(f"{'draw calls, run mean':34}{med(fw,2):10.2f}{med(fm,2):10.2f}")
print(f"{'shader programs built':34}{med(fw,3):10.0f}{med(fm,3):10.0f}   one a source: 3")
w, m = statistics.median(gw), statistics.median(gm)
print(f"{'GL frame, process CPU ms':34}{w:10.2f}{m:10.2f}   {100*m/w:.0f}% of whole; goal <= 50%: {'met' if m <= w/2 else 'not met'}")
PY
