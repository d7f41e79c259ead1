#!/usr/bin/env bash
# The tests under AddressSanitizer and UndefinedBehaviorSanitizer, in their own build directory:
# the unit tests, the scenario files and the monkey's tests through CTest, then a bounded monkey
# run over several seeds.
#   tools/sanitize.sh [events per seed] [seeds]   (default 2500 × 8)
# Uses the resources of the main build when it has them (BUILD, default build), so the art is
# not drawn twice.
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-2500}
seeds=${2:-8}
build=${ASAN_BUILD:-build-asan}
main_build=${BUILD:-build}
jobs=${JOBS:-$(nproc)}

# System libraries keep caches for the life of the process (fonts, shaping, SDL's own state);
# their frames end the fast unwinder's stacks, so they are told apart by library.
mkdir -p "$build"
cat >"$build/lsan.supp" <<'SUPP'
leak:libfontconfig.so
leak:libharfbuzz.so
leak:libfreetype.so
leak:libSDL2-2.0.so
leak:libSDL2_ttf-2.0.so
leak:libdbus-1.so
SUPP
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$build" && pwd)/lsan.supp:print_suppressions=0}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

assets=ON
if [ -d "$main_build/share/zandrimo/resources" ] && [ -n "$(ls -A "$main_build/share/zandrimo/resources")" ]; then
  assets=OFF
  mkdir -p "$build/share/zandrimo"
  ln -sfn "$(cd "$main_build/share/zandrimo/resources" && pwd)" "$build/share/zandrimo/resources"
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANDRIMO_WERROR=ON -DZANDRIMO_SANITIZE=ON \
  -DZANDRIMO_BENCH=OFF -DZANDRIMO_ASSETS=$assets >/dev/null
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"

# The monkey: each seed on a fresh data folder, all seeds at once.
work="$build/monkey-runs"
rm -rf "$work"
pids=()
for s in $(seq 1 "$seeds"); do
  mkdir -p "$work/$s/data"
  "$build/bin/zandrimo" --headless --monkey "$events" --seed "$s" --data-dir "$work/$s/data" --out "$work/$s" \
    >"$work/$s/out.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  s=$((i + 1))
  if wait "${pids[$i]}"; then
    grep "^monkey: seed $s: " "$work/$s/out.log" | grep -v "^monkey: saved"
  else
    failed=1
    echo "sanitize: the monkey with seed $s failed; its output is in $work/$s/out.log" >&2
    grep -v "^monkey: saved\|^E Resource\|^I " "$work/$s/out.log" | tail -40 >&2
  fi
done
[ $failed -eq 0 ] && echo "sanitize: $seeds seeds × $events events of the monkey: no fault"
exit $failed
