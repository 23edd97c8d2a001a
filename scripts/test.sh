#!/usr/bin/env bash
# Builds everything and runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir "${GILLWICK_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)"
