#!/usr/bin/env bash
# Every battle map in every mode the game accepts at levels 1, 5 and 10 with three seeds, each an
# autoplayed headless run of the normal build (build/, made first if missing), which must end with
# its result line. Prints a line per run, the bot's wins per map, mode and level, and last
# "N passed, N failed"; exits non-zero when a run failed. Takes a few minutes.
#
# Settings (environment): BATTLE_SEEDS (default "1 2 3"), BATTLE_LEVELS (default "1 5 10"),
# BATTLE_JOBS (parallel runs, default: the number of cores), BATTLE_BUILD (default build).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${BATTLE_BUILD:-build}
seeds=${BATTLE_SEEDS:-"1 2 3"}
levels=${BATTLE_LEVELS:-"1 5 10"}
jobs=${BATTLE_JOBS:-$(nproc)}
game="$PWD/$build/tidefront"
[ -x "$game" ] || bash scripts/build.sh >/dev/null || exit 1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The battle maps are the numbered scenes of the build list; the modes those the game accepts.
maps=$(python3 -c 'import json,sys; print(" ".join(s for s in json.load(open(sys.argv[1]))["scenes"] if s.isdigit()))' \
  content/build.json)
modes=""
for mode in Kill Team Bomb Life Rescue Ashore; do
  "$game" --headless --frames 1 --data-dir "$work/probe" --map 0 --mode "$mode" >/dev/null 2>&1 && modes+="$mode "
done

for map in $maps; do
  for mode in $modes; do
    for level in $levels; do
      for seed in $seeds; do echo "$map $mode $level $seed"; done
    done
  done
done >"$work/list"

# One battle: its result line, or FAIL with the exit status.
export game work
battle() {
  local map=$1 mode=$2 level=$3 seed=$4
  local dir="$work/$map-$mode-$level-$seed"
  local line
  line=$("$game" --headless --autoplay --data-dir "$dir" --map "$map" --mode "$mode" --level "$level" --seed "$seed" \
    2>/dev/null | tail -n 1)
  local status=$?
  if [[ $status -eq 0 && $line == "{"*'"isWin":'* ]]; then
    echo "ok   $map $mode $level $seed $line"
  else
    echo "FAIL $map $mode $level $seed (exit $status)"
  fi
}
export -f battle
xargs -P "$jobs" -L 1 bash -c 'battle "$@"' _ <"$work/list" | sort -k2,2n -k3,3 -k4,4n -k5,5n | tee "$work/results"

echo
echo "bot wins per map, mode and level (of $(echo "$seeds" | wc -w) seeds)"
awk '$1 == "ok" { key = $2 " " $3 " " $4; runs[key]++; if ($0 ~ /"isWin":true/) won[key]++ }
     END { for (k in runs) printf "map %s: %d/%d\n", k, won[k], runs[k] }' "$work/results" | sort -k2,2n -k3,3 -k4,4n
passed=$(grep -c '^ok' "$work/results")
failed=$(grep -c '^FAIL' "$work/results")
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
