#!/usr/bin/env bash
# Builds the game and plays it: a window when a display is there, otherwise a headless run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec ./build/tidefront "$@"
else
  exec ./build/tidefront --headless "$@"
fi
