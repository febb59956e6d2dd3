#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PLOTAR_BUILD_DIR:-$root/build}
"$root/scripts/build.sh"
"$root/scripts/fuzz-reader.sh" 60  # the mission-file reader under libFuzzer, in build-fuzz/
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
