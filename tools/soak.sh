#!/usr/bin/env bash
# A soak anyone can run: builds the game and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (the build of tools/sanitize.sh, in build-asan/), runs the test
# suite there, then autoplayed battles over every map and mode the build has at levels 1, 5, 10
# and 20 with several seeds, the firing range, the menu walked by each script of tests/scripts,
# and a burst of fuzzing. Prints one line per check and last "soak: N runs, N failures"; exits
# non-zero when anything failed. Logs of failed checks are kept in build-asan/soak-logs/.
#
# Settings (environment): SOAK_SEEDS (default "1 2 3"), JOBS (parallel compiles, tests and
# battles, default: the number of cores), SOAK_FUZZ_RUNS (default 20000), SANITIZE_BUILD
# (default build-asan).
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=tools/sanitize.sh
source tools/sanitize.sh
build=$sanitize_build
seeds=${SOAK_SEEDS:-"1 2 3"}
jobs=$sanitize_jobs
export JOBS=$jobs
fuzz_runs=${SOAK_FUZZ_RUNS:-20000}
levels="1 5 10 20"
logs="$root/$build/soak-logs"

runs=0
failures=0
# check NAME COMMAND...: runs one check, its output into a log of its own.
check() {
  local name=$1
  shift
  local log="$logs/${name//[^A-Za-z0-9_.-]/_}.log"
  runs=$((runs + 1))
  if "$@" >"$log" 2>&1; then
    echo "ok   $name"
    rm -f "$log"
  else
    echo "FAIL $name (exit $?, log $log)"
    failures=$((failures + 1))
  fi
}

mkdir -p "$build"
rm -rf "$logs"
mkdir -p "$logs"
check build sanitize_configure_and_build
game="$root/$build/tidefront"
if [[ ! -x $game ]]; then
  echo "soak: $runs runs, $failures failures"
  exit 1
fi

check tests sanitize_tests

# The battle maps are the numbered scenes of the build list; the modes those the game accepts.
maps=$(python3 -c 'import json,sys; print(" ".join(s for s in json.load(open(sys.argv[1]))["scenes"] if s.isdigit()))' \
  content/build.json)
modes=""
for mode in Kill Team Bomb Life Rescue Ashore; do
  "$game" --headless --frames 1 --data-dir "$logs/probe" --map 0 --mode "$mode" >/dev/null 2>&1 && modes+="$mode "
done
rm -rf "$logs/probe"

# One battle: its own data folder, the result line checked for a result and a save.
battle() {
  local map=$1 mode=$2 level=$3 seed=$4 dir
  dir=$(mktemp -d)
  "$game" --headless --autoplay --data-dir "$dir" --map "$map" --mode "$mode" --level "$level" --seed "$seed" \
    --max-seconds 900 >"$dir/result" || { rm -rf "$dir"; return 1; }
  cat "$dir/result"
  grep -q '"saved":true' "$dir/result"
  local ok=$?
  rm -rf "$dir"
  return $ok
}
export -f battle
export game

# Battles run side by side; their lines come in the order they were asked for.
list="$logs/battles.txt"
: >"$list"
for map in $maps; do
  for mode in $modes; do
    for level in $levels; do
      for seed in $seeds; do echo "$map $mode $level $seed" >>"$list"; done
    done
  done
done
while read -r map mode level seed; do
  echo "$map $mode $level $seed"
done <"$list" | xargs -P "$jobs" -L 1 bash -c 'battle "$0" "$@" >"'"$logs"'/battle-$0-$1-$2-$3.out" 2>&1; echo $? >"'"$logs"'/battle-$0-$1-$2-$3.rc"'
while read -r map mode level seed; do
  name="battle-$map-$mode-$level-$seed"
  runs=$((runs + 1))
  if [[ $(cat "$logs/$name.rc" 2>/dev/null) == 0 ]]; then
    echo "ok   battle map $map $mode level $level seed $seed: $(tail -n 1 "$logs/$name.out")"
    rm -f "$logs/$name.out" "$logs/$name.rc"
  else
    echo "FAIL battle map $map $mode level $level seed $seed (log $logs/$name.out)"
    failures=$((failures + 1))
  fi
done <"$list"
rm -f "$list"

range_dir=$(mktemp -d)
check range "$game" --headless --scene range --frames 1800 --seed 1 --data-dir "$range_dir"
rm -rf "$range_dir"

# Each menu script walks the menus of a fresh installation as a player's taps do.
for script in tests/scripts/*.script; do
  check "menu $(basename "$script" .script)" bash tests/scripts/run.sh "$game" "$script"
done

check fuzz bash tools/fuzz/run.sh "$fuzz_runs"

echo "soak: $runs runs, $failures failures"
[[ $failures == 0 ]]
