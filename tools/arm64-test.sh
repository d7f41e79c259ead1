#!/usr/bin/env bash
# tools/arm64-test.sh: the game on a phone's processor. Builds it for arm64 with Debian's cross
# toolchain (cmake/toolchain-arm64.cmake) into ARM64_BUILD (build-arm64), with the resources of
# the machine's own build (BUILD, build), and checks that it makes what that build makes:
#   1. the arm64 generators, run under qemu-aarch64: the same dances byte for byte, and the same
#      pictures within one level but for 0.02% of each picture's pixels (the arm64 builds of
#      Cairo, pixman and FreeType round a few anti-aliased edges otherwise; a draw out of order
#      moves whole shapes). The sounds are left out: the arm64 libvorbis encodes into other bytes;
#   2. the tests under qemu-aarch64 (ARM64_TESTS=all, the default: every test; =ci: all but the
#      long runs of whole games, the monkey, crash and seed tests);
#   3. the tour's pictures, pixel for pixel.
# The whole run is bounded in time (ARM64_MINUTES, 45 by default: a step still running then is
# stopped and the run fails), and each step says how long it took.
# tools/install-deps.sh --arm64 installs what it needs; `make test-arm64` runs both.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
arm=${ARM64_BUILD:-build-arm64}
jobs=${JOBS:-$(nproc)}
tests=${ARM64_TESTS:-all}
minutes=${ARM64_MINUTES:-45}
qemu=$(command -v qemu-aarch64 || true)
if ! command -v aarch64-linux-gnu-g++ >/dev/null || [ -z "$qemu" ] || ! /usr/bin/python3 -c 'import PIL' 2>/dev/null; then
  echo "arm64: the cross compiler, qemu-aarch64 or Pillow is missing (tools/install-deps.sh --arm64 installs them)" >&2
  exit 1
fi
case "$tests" in
  all) select=() ;;
  # The tests that play whole games many times over take most of the emulated time.
  ci) select=(-E '^(MonkeyRun|CrashSafety|SeedTest)[.]') ;;
  *) echo "arm64: ARM64_TESTS is all or ci, not $tests" >&2; exit 2 ;;
esac

started=$(date +%s)
deadline=$((started + minutes * 60))
step_started=$started
step() {
  step_started=$(date +%s)
  echo
  echo "== arm64: $*"
}
done_step() { echo "== arm64: $1 in $(($(date +%s) - step_started)) s"; }
# Runs a command in the time the run has left; a command cut short fails the run.
bounded() {
  local rc=0 left=$((deadline - $(date +%s)))
  [ $left -gt 0 ] || left=1
  timeout -k 30 "$left" "$@" || rc=$?
  if [ $rc -eq 124 ] || [ $rc -eq 137 ]; then
    echo "arm64: FAILED: stopped at the run's limit of $minutes minutes: $*" >&2
  fi
  return $rc
}

step "the machine's own build, to compare with ($build)"
bounded cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANDRIMO_WERROR=ON >/dev/null
bounded cmake --build "$build" -j"$jobs" --target zandrimo >/dev/null
done_step "built"

step "building for arm64 ($arm, $jobs jobs)"
toolchain=()  # read at the first configuration only
[ -f "$arm/CMakeCache.txt" ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-arm64.cmake)
bounded cmake -S . -B "$arm" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZANDRIMO_WERROR=ON -DZANDRIMO_BENCH=OFF -DZANDRIMO_RESOURCES_FROM="$(realpath "$build")/share/zandrimo/resources" \
  >/dev/null
bounded cmake --build "$arm" -j"$jobs" >"$arm/build.log" 2>&1 || { tail -40 "$arm/build.log"; exit 1; }
file "$arm/bin/zandrimo" | grep -q "ARM aarch64" || { echo "arm64: $arm/bin/zandrimo is not an arm64 program" >&2; exit 1; }
done_step "built (log: $arm/build.log)"

step "the arm64 generators under the emulator against the machine's own"
rm -rf "$arm/generated"
mkdir -p "$arm/generated"
bounded "$qemu" "$arm/bin/zandrimo-art" "$arm/generated" >"$arm/generated.log" 2>&1 &&
  bounded "$qemu" "$arm/bin/zandrimo-sound" "$arm/generated" >>"$arm/generated.log" 2>&1 ||
  { tail -20 "$arm/generated.log"; echo "arm64: the generators failed ($arm/generated.log)" >&2; exit 1; }
# The catalogues are no generator's.
/usr/bin/python3 tools/compare-pictures.py --tolerance 1 --stray 0.0002 --skip '*.ogg' --skip '*.mo' \
  "$build/share/zandrimo/resources" "$arm/generated"
done_step "compared"

step "the tests under the emulator (ARM64_TESTS=$tests)"
bounded ctest --test-dir "$arm" -j"$jobs" --output-on-failure "${select[@]}"
done_step "tested"

step "the tour's pictures against the machine's own"
tour() {  # tour GAME... OUT: the tour as its scenario test plays it
  local out=${*: -1}
  rm -rf "$out"
  mkdir -p "$out/data" "$out/out" "$out/pictures"
  XDG_PICTURES_DIR=$out/pictures bounded "${@:1:$#-1}" --headless --script tests/scenarios/tour.scn \
    --data-dir "$out/data" --out "$out/out" --seed 7 --language en >"$out/log.txt" 2>&1 ||
    { tail -20 "$out/log.txt"; echo "arm64: the tour failed ($out/log.txt)" >&2; return 1; }
}
tour "$build/bin/zandrimo" "$arm/tour-native"
tour "$qemu" "$arm/bin/zandrimo" "$arm/tour-arm64"
/usr/bin/python3 tools/compare-pictures.py --pictures-only "$arm/tour-native/out" "$arm/tour-arm64/out"
done_step "compared"

echo
echo "arm64: passed in $(($(date +%s) - started)) s"
