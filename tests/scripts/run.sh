#!/usr/bin/env bash
# Plays one menu script headless against the game, in a data folder of its own that starts
# empty, as a fresh installation does. The script's "# options:" line (if any) adds options,
# for example "# options: --now 2026-12-25T10:00:00 --autoplay".
set -euo pipefail
game=$1
script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
read -r -a options <<<"$(sed -n 's/^# options: *//p' "$script" | head -n 1)"
"$game" --headless --seed 1 --data-dir "$data" "${options[@]}" --script "$script"
