#!/usr/bin/env bash
# Builds the promotion parsing fuzz target with clang (libFuzzer, ASan with leak checking) into build-fuzz/
# and runs it for a fixed number of inputs (first argument, 20000 by default) from the seed
# corpus. Exits non-zero on a crash, a leak or an allocation beyond the limit.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-20000}"
build=build-fuzz
cmake -S tools/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" --target promo_fuzz -j"${JOBS:-6}"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tools/fuzz/corpus/* "$corpus"/
"$build/promo_fuzz" -runs="$runs" -seed=1 -max_len=65536 -rss_limit_mb=1024 -malloc_limit_mb=256 \
  -dict=tools/fuzz/promo.dict "$corpus"
