#!/usr/bin/env bash
# Builds the promotion parsing fuzz target with clang (libFuzzer, ASan with leak checking) into build-fuzz/
# and runs it for a fixed number of inputs (first argument, 20000 by default) from the seed
# corpus. Exits non-zero on a crash, a leak or an allocation beyond the limit.
#
# FUZZ_QUICK=1 builds without optimisation into build-fuzz-quick/: the cheapest build that shows the
# target still builds and runs (CI uses it with a few hundred inputs).
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-20000}"
build=build-fuzz
type=(-DCMAKE_BUILD_TYPE=Release)
if [[ ${FUZZ_QUICK:-0} == 1 ]]; then
  build=build-fuzz-quick
  type=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-O0 -DCMAKE_CXX_FLAGS_DEBUG=-O0)
fi
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S tools/fuzz -B "$build" -G Ninja "${type[@]}" "${launcher[@]}" \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" --target promo_fuzz -j"${JOBS:-$(nproc)}"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tools/fuzz/corpus/* "$corpus"/
"$build/promo_fuzz" -runs="$runs" -seed=1 -max_len=65536 -rss_limit_mb=1024 -malloc_limit_mb=256 \
  -dict=tools/fuzz/promo.dict "$corpus"
