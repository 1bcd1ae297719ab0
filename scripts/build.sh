#!/usr/bin/env bash
# Configures and builds the project into build/ (Release with debug info).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# ccache, when present, makes rebuilds of other checkouts of the tree cheap.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# TF_WARNINGS_AS_ERRORS=ON in the environment makes any compiler warning fail the build (CI sets it).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTF_WARNINGS_AS_ERRORS="${TF_WARNINGS_AS_ERRORS:-OFF}" \
  "${launcher[@]}" >/dev/null
# JOBS in the environment caps parallel jobs (several checkouts building on one machine).
jobs=${JOBS:-$(nproc)}
cmake --build build -j"$jobs"
