#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in their own build directory and runs each for the given number of seconds, all at once.
#   tools/fuzz.sh [seconds]   (default 20)
# New inputs go to BUILD/corpus/<target>, findings to BUILD/findings/<target>; the seed
# corpora in fuzz/corpus/ are only read. Exit 1 when a target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
case "$seconds" in '' | *[!0-9]*) echo "usage: tools/fuzz.sh [seconds]" >&2; exit 2 ;; esac
build=${FUZZ_BUILD:-build-fuzz}
jobs=${JOBS:-$(nproc)}
targets=(settings_store lock_list scenario)

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing (tools/install-deps.sh --test installs it)" >&2
  exit 2
fi
CC=clang CXX=clang++ cmake -S fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]/#/fuzz_}"

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  # Headless: the scenario target touches the engine's services.
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$t/" "$build/corpus/$t" "fuzz/corpus/$t" >"$build/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$t.log" | tail -1)
    echo "fuzz $t: ${runs:-?} runs in ${seconds} s, no finding (corpus: $(ls "$build/corpus/$t" | wc -l) new inputs)"
  else
    failed=1
    echo "fuzz $t: FOUND A FAULT; the input is in $build/findings/$t/, the log in $build/$t.log" >&2
    grep -m1 -A12 "ERROR\|runtime error\|deadly signal" "$build/$t.log" >&2 || tail -20 "$build/$t.log" >&2
  fi
done
exit $failed
