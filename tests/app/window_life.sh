#!/usr/bin/env bash
# The desktop window's side of the app's life, on a private Xvfb display: the window unmapped
# (as a minimised one is) is the game in the background, mapped again it is back, and a
# SIGTERM from the desktop ends it with exit 0.
#
#   window_life.sh GAME WORK_DIR     exit 0 passed, 77 skipped (no Xvfb or xdotool), 1 failed
set -u
game=$1
work=$2
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool is missing"; exit 77; }
rm -rf "$work"
mkdir -p "$work/data"
log=$work/data/zandrimo.log
xvfb=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
fail() {
  echo "$1"
  [ -f "$log" ] && tail -20 "$log"
  exit 1
}

# Xvfb picks a free display and says which.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")

logged() {
  for _ in $(seq 200); do
    [ "$(grep -c "$1" "$log" 2>/dev/null)" -ge "${2:-1}" ] && return 0
    sleep 0.05
  done
  fail "the log never said '$1'${2:+ $2 times}"
}

SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" >/dev/null 2>&1 &
game_pid=$!
window=
for _ in $(seq 200); do
  window=$(xdotool search --pid "$game_pid" 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || fail "the game's window did not appear"
logged "Loading banner ad"
sleep 1

for round in 1 2; do
  xdotool windowunmap --sync "$window" || fail "the window could not be unmapped"
  logged "In the background" $round
  xdotool windowmap --sync "$window" || fail "the window could not be mapped"
  logged "Back in the foreground" $round
done

kill -TERM "$game_pid"
wait "$game_pid"
rc=$?
game_pid=
[ "$rc" -eq 0 ] || fail "the game ended with $rc after SIGTERM"
grep -q " E " "$log" && fail "the game logged errors"
exit 0
