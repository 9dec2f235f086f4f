#!/usr/bin/env bash
# Kills the task book at random moments and checks that no edit it acknowledged is lost.
# Builds a store once, then in each trial runs the crash driver on a copy of it (an endless
# script of edits with the journal and background saves), kills it with SIGKILL after a random
# time, and has the driver start again on the folder and check the store against the edits it
# had acknowledged. Stops at the first failing trial and keeps its folder.
#   scripts/crash-trials.sh [--trials N] [--tasks N] [--seed S]
#   ORVELLA_BUILD  the configured build directory to use (default build-test)
set -euo pipefail
cd "$(dirname "$0")/.."

trials=100
tasks=200000
seed=$(( (RANDOM << 15 | RANDOM) ))
while [ $# -gt 0 ]; do
  case "$1" in
    --trials) trials="$2"; shift 2 ;;
    --tasks) tasks="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    *) echo "usage: $0 [--trials N] [--tasks N] [--seed S]" >&2; exit 2 ;;
  esac
done

build="${ORVELLA_BUILD:-build-test}"
[ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ] ||
  { echo "$build is no configured build directory (set ORVELLA_BUILD)" >&2; exit 2; }
if ! log=$(cmake --build "$build" --target orvella_crash_driver 2>&1); then
  echo "$log" | tail -n 30
  echo "the crash driver did not build in $build" >&2
  exit 1
fi
driver="$build/tests/crash/orvella_crash_driver"

started=$(date +%s.%N)
work=$(mktemp -d "${TMPDIR:-/tmp}/orvella-crash.XXXXXX")
"$driver" make "$work/base" "$tasks"

whole_saves=0 start_ms=1000 killed_starts=0 edits=0 most=0 fewest=-1 during_save=0 with_save=0 saves=0 replayed=0 ahead=0
for ((trial = 1; trial <= trials; trial++)); do
  trial_seed=$((seed + trial))
  dir="$work/trial-$trial"
  out="$work/trial-$trial.out"
  cp -r "$work/base" "$dir"
  : >"$out"
  "$driver" run "$dir" "$trial_seed" >"$out" 2>&1 &
  pid=$!
  # The clock starts when the store is loaded.
  until grep -q '^ready$' "$out"; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" || true
      echo "trial $trial: the driver ended before it was ready (seed $trial_seed):"
      tail -n 5 "$out"
      echo "kept: $dir"
      exit 1
    fi
    sleep 0.02
  done
  delay=$((50 + RANDOM % 1951))
  sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" || true
    echo "trial $trial: the driver ended by itself (seed $trial_seed):"
    grep -v '^ok ' "$out" | tail -n 5
    echo "kept: $dir"
    exit 1
  fi
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true

  n=$(grep -E '^ok [0-9]+$' "$out" | tail -n 1 | cut -d' ' -f2)
  n=${n:-0}
  last_save=$(grep -E '^save (started|finished|whole)$' "$out" | tail -n 1 || true)
  whole=$(grep -c '^save whole$' "$out" || true)
  finished=$(grep -c '^save finished$' "$out" || true)
  # Every other trial the next start is killed too, at a random moment of its load, replay of
  # the journal and save of the store file (as long as the last start took); the start after
  # it must still find every edit.
  start_killed=""
  if ((trial % 2 == 0)); then
    "$driver" verify "$dir" "$trial_seed" "$n" >"$out.start" 2>&1 &
    pid=$!
    start_delay=$((RANDOM % (start_ms + 1)))
    sleep "$(printf '0.%03d' "$start_delay")"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if ! grep -q '^started$' "$out.start"; then
      start_killed="the start after it killed after ${start_delay} ms, "
      killed_starts=$((killed_starts + 1))
    fi
    if grep -q '^FAIL' "$out.start"; then
      cat "$out.start"
      echo "trial $trial FAILED at the first start after the kill ($n edits acknowledged)"
      echo "kept: $dir (driver output $out)"
      exit 1
    fi
  fi
  if ! result=$("$driver" verify "$dir" "$trial_seed" "$n"); then
    echo "$result"
    echo "trial $trial FAILED: killed after ${delay} ms, ${start_killed}$n edits acknowledged," \
      "$finished background saves finished, last: ${last_save:-no save}"
    echo "kept: $dir (driver output $out)"
    echo "again: $driver verify <a copy of $dir> $trial_seed $n"
    exit 1
  fi
  edits=$((edits + n))
  ((n > most)) && most=$n
  ((fewest < 0 || n < fewest)) && fewest=$n
  [ "$last_save" = "save started" ] && during_save=$((during_save + 1))
  ((finished > 0)) && with_save=$((with_save + 1))
  saves=$((saves + finished))
  whole_saves=$((whole_saves + whole))
  grep -q 'journal replayed' <<<"$result" && replayed=$((replayed + 1))
  took=$(sed -n 's/.*start took \([0-9]*\) ms.*/\1/p' <<<"$result")
  start_ms=${took:-$start_ms}
  grep -q "edits 1\.\.$((n + 1))\b" <<<"$result" && ahead=$((ahead + 1))
  rm -rf "$dir" "$out" "$out.start"
done
rm -rf "$work"

elapsed=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
echo "crash trials: $trials passed over a store of $tasks tasks (seeds $((seed + 1))..$((seed + trials)))"
echo "  edits acknowledged: $edits in all, $fewest to $most per trial"
echo "  background saves finished: $saves in all, in $with_save trials; killed while one ran: $during_save"
echo "  whole saves in between: $whole_saves"
echo "  next starts killed before they ended: $killed_starts; journal replayed at the start checked: $replayed"
echo "  the edit after the last acknowledged one kept: $ahead"
printf '  time: %.1f s\n' "$elapsed"
