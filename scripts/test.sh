#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds the tests again
# with the address and undefined-behaviour sanitizers and runs every test there too, and fuzzes
# the mission-file reader for a minute.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PLOTAR_BUILD_DIR:-$root/build}
"$root/scripts/build.sh"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
"$root/scripts/test-sanitizers.sh"
# A minute of the mission-file reader's fuzz target, seeded with the test missions.
"$root/scripts/fuzz-reader.sh" 60
