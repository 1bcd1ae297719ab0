#!/usr/bin/env bash
# Builds the game and plays it: a window when a display is there, otherwise a headless run.
# Without options a window opens at the title screen; without a display the bot plays a Kill
# battle on map 0 at level 1 and prints its result.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec ./build/tidefront "$@"
fi
if [[ $# -eq 0 ]]; then
  set -- --map 0 --mode Kill --level 1 --autoplay
fi
exec ./build/tidefront --headless "$@"
