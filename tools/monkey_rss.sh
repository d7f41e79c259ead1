#!/usr/bin/env bash
# A long monkey session with its memory watched: SEEDS monkeys of EVENTS events each run at once,
# each on a fresh data folder, and every few seconds this script reads their resident memory
# (VmRSS) from /proc; the game itself measures nothing. At the end, per seed: the monkey's own
# summary, then the resident memory a tenth of the way in (after start-up and the first visits
# have filled the caches), at the middle, at the end, and the peak. Memory is flat when the
# middle and the end agree with the tenth within a few MB.
#
#   tools/monkey_rss.sh [BUILD_DIR] [EVENTS] [SEEDS] [FIRST_SEED]   (defaults: build-asan, 100000, 4, 1)
#
# Built for the sanitizer build of tools/sanitize.sh: a fault stops that monkey with a report.
set -euo pipefail
build=${1:-build-asan}
events=${2:-100000}
seeds=${3:-4}
first=${4:-1}
game=$build/bin/zandrimo
[ -x "$game" ] || { echo "monkey_rss: no game at $game (build it first, e.g. tools/sanitize.sh)" >&2; exit 2; }
if [ -f "$build/lsan.supp" ]; then
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$build" && pwd)/lsan.supp:print_suppressions=0}
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
interval=${INTERVAL:-5}
work=$(mktemp -d /tmp/zandrimo-monkey-rss-XXXXXX)
pids=()
for s in $(seq "$first" $((first + seeds - 1))); do
  mkdir -p "$work/$s/data"
  "$game" --headless --monkey "$events" --seed "$s" --data-dir "$work/$s/data" --out "$work/$s" \
    >"$work/$s/out.log" 2>&1 &
  pids+=($!)
done
start=$(date +%s)
while :; do
  alive=0
  for i in "${!pids[@]}"; do
    pid=${pids[$i]}
    if rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null) && [ -n "$rss" ]; then
      echo "$(($(date +%s) - start)) $rss" >>"$work/$((first + i))/rss"
      alive=1
    fi
  done
  [ $alive -eq 0 ] && break
  sleep "$interval"
done
failed=0
for i in "${!pids[@]}"; do
  s=$((first + i))
  wait "${pids[$i]}" || failed=1
  grep "^monkey: seed $s: " "$work/$s/out.log" || { echo "seed $s: no summary; see $work/$s/out.log"; failed=1; }
  awk -v s="$s" '{ t[NR] = $1; r[NR] = $2; if ($2 > peak) peak = $2 }
    END {
      if (NR == 0) { print "seed " s ": no memory samples"; exit }
      a = int(NR / 10); if (a < 1) a = 1; m = int(NR / 2); if (m < 1) m = 1
      printf "seed %s: %d s, resident MB at %d s %.0f, at %d s %.0f, at the end %.0f, peak %.0f\n",
             s, t[NR], t[a], r[a] / 1024, t[m], r[m] / 1024, r[NR] / 1024, peak / 1024
    }' "$work/$s/rss"
done
echo "monkey_rss: the runs are in $work"
exit $failed
