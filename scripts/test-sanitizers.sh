#!/usr/bin/env bash
# Builds the test programs again with clang's address and undefined-behaviour sanitizers, in a
# build folder of their own ($PLOTAR_BUILD_DIR-asan, by default build-asan/), and runs every test
# there: a memory error, a leak or undefined behaviour fails the run. The benchmarks, the program
# and the screenshot tools are not built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PLOTAR_BUILD_DIR:-$root/build}-asan
"$root/scripts/install-deps.sh"
# Every report ends the program with an error. Leaks inside Qt's own caches and the sound
# drivers are named in the suppressions file; full stacks are taken at every allocation, since
# Qt's libraries keep no frame pointers and a short stack would not name them. Exported, so they hold for the test listing that
# the build runs and for the demo tools too.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:fast_unwind_on_malloc=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DPLOTAR_SANITIZE=ON \
  -DPLOTAR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target plotar_tests
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
