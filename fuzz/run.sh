#!/usr/bin/env bash
# Runs libFuzzer targets of a fuzz build over their seed corpora for a bounded time each.
#   bash fuzz/run.sh BUILD_DIR SECONDS [TARGET...]      (every target when none is named)
# The seeds are only read: what a run finds goes to a scratch corpus. A crash, a leak, a hang
# (-timeout) or running out of memory (-rss_limit_mb) fails the run; its input is kept in
# BUILD_DIR/fuzz-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: bash fuzz/run.sh BUILD_DIR SECONDS [TARGET...]" >&2
  exit 2
fi
build=$1
seconds=$2
shift 2

# target  binary (under BUILD_DIR/fuzz)  seeds  dictionary (- for none)  longest input
targets=(
  "record_reader_fuzzer    data/record_reader_fuzzer         fuzz/data/corpus                  -                          4096"
  "skeleton_reader_fuzzer  skeleton/skeleton_reader_fuzzer   fuzz/skeleton/corpus              fuzz/skeleton/skeleton.dict 16384"
  "property_list_fuzzer    io/property_list_fuzzer           fuzz/io/corpus/property_list      fuzz/io/plist.dict         16384"
  "user_default_fuzzer     io/user_default_fuzzer            fuzz/io/corpus/user_default       -                          4096"
  "sprite_sheet_fuzzer     render/sprite_sheet_fuzzer        fuzz/render/corpus/sprite_sheet   fuzz/io/plist.dict         16384"
  "particle_file_fuzzer    render/particle_file_fuzzer       fuzz/render/corpus/particle_file  fuzz/io/plist.dict         16384"
  "image_decoder_fuzzer    render/image_decoder_fuzzer       fuzz/render/corpus/image_decoder  -                          16384"
  "sound_decoder_fuzzer    audio/sound_decoder_fuzzer        fuzz/audio/corpus                 -                          16384"
  "localization_fuzzer     services/localization_fuzzer      fuzz/services/corpus              -                          16384"
  "command_line_fuzzer     frontends/command_line_fuzzer     fuzz/frontends/corpus             -                          1024"
  "replay_fuzzer           frontends/replay_fuzzer           fuzz/frontends/replay_corpus      -                          16384"
)

# Leaks inside the system's libraries that are theirs, not ours (see the file).
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"

failed=()
ran=0
for line in "${targets[@]}"; do
  read -r name binary seeds dictionary maxLen <<<"$line"
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  if [ ! -x "$build/fuzz/$binary" ]; then
    echo "fuzz: $name is not built in $build" >&2
    failed+=("$name")
    continue
  fi
  mkdir -p "$scratch/$name"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$maxLen" -print_final_stats=1
           -artifact_prefix="$artifacts/$name-")
  [ "$dictionary" != "-" ] && options+=(-dict="$dictionary")
  echo "fuzz: $name for ${seconds}s"
  if "$build/fuzz/$binary" "${options[@]}" "$scratch/$name" "$seeds" >"$scratch/$name.log" 2>&1; then
    grep -E "^stat::number_of_executed_units|^Done " "$scratch/$name.log" | tr '\n' ' '
    echo
  else
    tail -n 40 "$scratch/$name.log" >&2
    failed+=("$name")
  fi
  ran=$((ran + 1))
done

if [ $# -gt 0 ] && [ "$ran" -ne $# ]; then
  echo "fuzz: some of the named targets are unknown: $*" >&2
  exit 2
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
