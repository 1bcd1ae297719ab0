#!/usr/bin/env bash
# The test suite under AddressSanitizer and UndefinedBehaviorSanitizer: builds the game, its
# tests and benchmarks with both into build-asan/ and runs every test there through CTest. Any
# sanitizer report fails the test that made it; leaks that Mesa and D-Bus keep until the end of
# the process are theirs and suppressed (tools/sanitizer-suppressions.txt).
#
#   bash tools/sanitize.sh [CTEST OPTIONS...]   build, then run the tests (e.g. -R BombMode)
#   bash tools/sanitize.sh --build-only         build only
#
# Settings (environment): SANITIZE_BUILD (the build folder, default build-asan), JOBS (parallel
# compiles and tests, default: the number of cores). tools/soak.sh sources this file for the
# same build and settings.
set -uo pipefail
sanitize_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sanitize_build=${SANITIZE_BUILD:-build-asan}
sanitize_jobs=${JOBS:-$(nproc)}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$sanitize_root/tools/sanitizer-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

sanitize_configure_and_build() {
  local flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  # -O1 with line tables only: reports name files and lines, and the build stays small and quick.
  cmake -S "$sanitize_root" -B "$sanitize_root/$sanitize_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    "${launcher[@]}" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null &&
    cmake --build "$sanitize_root/$sanitize_build" -j"$sanitize_jobs"
}

sanitize_tests() {
  ctest --test-dir "$sanitize_root/$sanitize_build" -j"$sanitize_jobs" --timeout 1200 --output-on-failure "$@"
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  sanitize_configure_and_build || exit 1
  [[ ${1:-} == --build-only ]] && exit 0
  sanitize_tests "$@"
fi
