#!/usr/bin/env bash
# The game's processor time in front of the player and in the background, side by side: starts
# the game in a window (on a private Xvfb display with a window manager, openbox, so that the
# window can really be minimised), measures the process's CPU ticks from /proc over SECONDS in
# the foreground, minimises the window (xdotool windowminimize), measures again, restores it and
# measures a third time.
#
#   tools/background-cpu.sh [BUILD_DIR] [SECONDS] [GAME OPTIONS...]
#
# e.g. `tools/background-cpu.sh build 5 --scene Dance` measures the dance instead of the home
# screen.
# Needs Xvfb, openbox and xdotool (apt-get install xvfb openbox xdotool). Without openbox the
# window is unmapped instead of minimised (the game takes both for the background).
set -euo pipefail
build=${1:-build}
seconds=${2:-5}
shift $(( $# > 2 ? 2 : $# ))
game=$build/bin/zandrimo
[ -x "$game" ] || { echo "no game at $game (build it first)" >&2; exit 2; }
for tool in Xvfb xdotool; do command -v $tool >/dev/null || { echo "$tool is missing" >&2; exit 2; }; done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=:$((90 + RANDOM % 500))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
wm=none
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  pids+=($!)
  wm=openbox
  sleep 1
fi

"$game" --data-dir "$work/data" "$@" >/dev/null 2>&1 &
game_pid=$!
pids=("$game_pid" "${pids[@]}")
window=
for _ in $(seq 100); do
  window=$(xdotool search --pid "$game_pid" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the game's window did not appear" >&2; exit 1; }
sleep 4  # past the start and the home screen's loading

ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
hz=$(getconf CLK_TCK)
measure() {
  local before after
  before=$(ticks)
  sleep "$seconds"
  after=$(ticks)
  awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%6.1f %% of one core (%d ticks in %d s)\n", 100 * t / hz / s, t, s }'
}

printf 'foreground             '
measure
if [ "$wm" = openbox ]; then xdotool windowminimize --sync "$window"; how=minimised; else xdotool windowunmap --sync "$window"; how=unmapped; fi
sleep 1
printf 'background (%s) ' "$how"
measure
if [ "$wm" = openbox ]; then xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"; else xdotool windowmap --sync "$window"; fi
sleep 1
printf 'foreground again       '
measure
grep -E "In the background|Back in the foreground" "$work/data/zandrimo.log" | sed 's/^/log: /'
