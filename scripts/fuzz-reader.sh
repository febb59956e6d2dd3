#!/usr/bin/env bash
# Builds the mission-file reader's fuzz target with clang, libFuzzer and the address and
# undefined-behaviour sanitizers in a build folder of its own ($PLOTAR_BUILD_DIR-fuzz, by default
# build-fuzz/), and runs it on a corpus seeded with the hand-made test missions, the demo missions
# and the largest mission the writer produces (both written in the normal build folder), with
# inputs as long as the longest of them, so that whole missions are mutated.
#   scripts/fuzz-reader.sh [SECONDS] [libFuzzer options...]   (60 seconds by default)
# A crash, a hang of more than 10 seconds on one input or a sanitizer report fails the run; the
# input that caused it is left in the build folder as crash-*, timeout-* or leak-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PLOTAR_BUILD_DIR:-$root/build}-fuzz
seconds=${1:-60}
shift || true
"$root/scripts/install-deps.sh" clang libclang-rt-14-dev
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O2"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DPLOTAR_FUZZ=ON -DPLOTAR_BUILD_TESTS=OFF -DPLOTAR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_reader
main=${PLOTAR_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" --target plotar_demo_missions plotar_largest_mission >/dev/null
corpus=$build/fuzz-corpus
mkdir -p "$corpus"
cp "$root"/tests/data/missions/*.mis "$main"/demo/game/missions/*.mis "$main"/largest/Largest.mis "$corpus"/
longest=$(for f in "$corpus"/*; do stat -c %s "$f"; done | sort -n | tail -1)
max_len=$(( longest > 8192 ? longest : 8192 ))
cd "$build"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Short allocation stacks keep the runs quick; a report still names where it happened.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:malloc_context_size=5}
QT_QPA_PLATFORM=offscreen "$build/fuzz/fuzz_reader" -max_total_time="$seconds" -timeout=10 -max_len="$max_len" \
  -print_final_stats=1 -artifact_prefix="$build/" "$@" "$corpus"
