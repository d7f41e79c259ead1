#!/usr/bin/env bash
# The figures of docs/performance.md, each for the game and for the bare SDL2 program beside it.
#
#   tools/bare_sdl/measure.sh BUILD_DIR FIGURE      FIGURE: start | scenes | frames | window |
#                                                   tour | size | monkey | tap | start-window |
#                                                   table | all
#
# Wall times are the median of several runs. The window figures run on a private Xvfb that this
# script starts and stops. The bare program is built into BUILD_DIR/bare_sdl when missing.
set -euo pipefail
build=${1:?usage: measure.sh BUILD_DIR FIGURE}
what=${2:-all}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
game=$build/bin/zandrimo
bare=$build/bare_sdl
if [ ! -x "$bare" ] || [ "$here/bare_sdl.c" -nt "$bare" ]; then
  # shellcheck disable=SC2046  # the flags are meant to split
  cc -O2 -o "$bare" "$here/bare_sdl.c" $(pkg-config --cflags --libs sdl2)
fi
work=$(mktemp -d /tmp/zandrimo-measure-XXXXXX)
xpid=""
cleanup() { [ -n "$xpid" ] && kill "$xpid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
scenes="Intro BodySelection Dance GardenDance DigerUygulamalar"

now_ns() { date +%s%N; }
# Median wall time in ms of a command, run $1 times; a fresh data folder each run.
wall_ms() {
  local runs=$1; shift
  local t=()
  for _ in $(seq "$runs"); do
    rm -rf "$work/data"
    local s; s=$(now_ns)
    "$@" >/dev/null 2>&1 || { echo "measure: failed: $*" >&2; return 1; }
    t+=($(( ($(now_ns) - s) / 1000 )))
  done
  printf '%s\n' "${t[@]}" | sort -n | awk '{ a[NR] = $1 } END { printf "%.2f\n", a[int((NR + 1) / 2)] / 1000 }'
}
script() { printf '%b' "$2" > "$work/$1.scn"; echo "$work/$1.scn"; }
headless() { "$game" --headless --data-dir "$work/data" --out "$work" --seed 1 "$@"; }

start_figures() {
  local s; s=$(script first 'wait 1.3\nexpect active StartButton\n')
  echo "start headless, game (to the revealed start button): $(wall_ms 11 headless --script "$s") ms"
  echo "start headless, bare (dummy video, first frame): $(SDL_VIDEODRIVER=dummy wall_ms 11 "$bare" --frames 1) ms"
}

scene_figures() {
  local s; s=$(script one 'frames 1\n')
  for sc in $scenes; do
    echo "start to the first frame of $sc, headless: $(wall_ms 11 headless --scene "$sc" --script "$s") ms"
  done
}

# Cost of one headless frame: 3000 frames more than a one-frame run, divided by 3000.
frame_figures() {
  local one long n=3000
  one=$(script one 'frames 1\n'); long=$(script long "frames $((n + 1))\n")
  for sc in $scenes; do
    local a b
    a=$(wall_ms 5 headless --scene "$sc" --script "$one"); b=$(wall_ms 5 headless --scene "$sc" --script "$long")
    echo "headless frame (update) in $sc: $(awk -v a="$a" -v b="$b" -v n=$n 'BEGIN { printf "%.1f", (b - a) * 1000 / n }') us"
  done
  local a b
  a=$(SDL_VIDEODRIVER=dummy wall_ms 5 "$bare" --frames 1 --unpaced 1)
  b=$(SDL_VIDEODRIVER=dummy wall_ms 5 "$bare" --frames $((n + 1)) --unpaced 1)
  echo "bare frame (clear + present, dummy video): $(awk -v a="$a" -v b="$b" -v n=$n 'BEGIN { printf "%.1f", (b - a) * 1000 / n }') us"
}

start_xvfb() {
  local n=120
  while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
  Xvfb :$n -screen 0 1280x2048x24 -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
  export DISPLAY=:$n
}
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# CPU of a windowed process over 3 s after 2 s of settling: percent of one core, and ms per
# 1/60 s frame (the loop is paced to 60 frames a second).
window_cpu() {
  rm -rf "$work/data"
  "$@" >/dev/null 2>&1 &
  local pid=$! hz; hz=$(getconf CLK_TCK)
  sleep 2
  local a; a=$(ticks "$pid"); sleep 3; local b; b=$(ticks "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  awk -v d=$((b - a)) -v hz="$hz" 'BEGIN { p = 100 * d / hz / 3; printf "%.1f%% of a core, %.2f ms per frame", p, p * 1000 / 60 / 100 }'
}
window_figures() {
  start_xvfb
  echo "window on Xvfb $DISPLAY"
  local t=()
  for _ in $(seq 5); do t+=($("$bare" --frames 1 --spawned-ns "$(now_ns)" | awk '{ print $2 }')); done
  echo "bare, spawn to the first presented frame: $(printf '%s\n' "${t[@]}" | sort -n | sed -n 3p) ms"
  for sc in $scenes; do
    echo "game window, $sc: $(window_cpu "$game" --scene "$sc" --data-dir "$work/data")"
  done
  echo "bare window: $(window_cpu "$bare")"
  if [ -x "$build/bin/home_bench" ]; then
    "$build/bin/home_bench" --benchmark_filter=WindowStart 2>&1 | grep -E "BM_|first_frame" || true
  fi
}

tour_figures() {
  local out; out=$( { /usr/bin/time -v "$game" --headless --script "$root/tests/scenarios/tour.scn" \
    --data-dir "$work/data" --out "$work" >/dev/null; } 2>&1 | awk -F': ' '/Maximum resident/ { print $2 }')
  echo "tour peak RSS, game: $out kB"
  out=$( { SDL_VIDEODRIVER=dummy /usr/bin/time -v "$bare" --frames 60 >/dev/null; } 2>&1 | awk -F': ' '/Maximum resident/ { print $2 }')
  echo "peak RSS, bare (60 frames, dummy video): $out kB"
}

size_figures() {
  cmake --install "$build" --prefix "$work/inst" >/dev/null
  echo "installed: $(du -sh "$work/inst" | cut -f1) total; binary $(du -h "$work/inst/bin/zandrimo" | cut -f1); share $(du -sh "$work/inst/share/zandrimo" | cut -f1)"
  strip -o "$work/stripped" "$work/inst/bin/zandrimo"
  echo "installed binary stripped: $(du -h "$work/stripped" | cut -f1)"
  echo "bare binary: $(du -h "$bare" | cut -f1) ($(stat -c %s "$bare") bytes)"
}

monkey_figures() {
  local n=${MONKEY_EVENTS:-10000} ms
  ms=$(wall_ms 3 "$game" --headless --data-dir "$work/data" --out "$work" --monkey "$n" --seed 7)
  echo "monkey: $n events in $ms ms: $(awk -v n=$n -v ms="$ms" 'BEGIN { printf "%.0f", n * 1000 / ms }') events/s"
}

# min/median/max of the numbers on standard input, with $1 digits after the point.
stats() { sort -n | awk -v d="${1:-1}" '{ a[NR] = $1 } END { f = "%." d "f"; printf f "/" f "/" f, a[1], a[int((NR + 1) / 2)], a[NR] }'; }
median_of() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# The bare program on SDL's software renderer, straight on the window's pixels (XShm), as the
# game draws without a graphics card.
soft() { SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "$@"; }

# The start rows of the table: the game's window and the bare program's to their first presented
# frame, RUNS (default 11) runs interleaved (game, bare, bare on the software renderer, game...),
# min/median/max, the ratios of the medians and the peak memory at that frame. The game runs as
# players run it: its own binary, audio opened, a fresh data folder each run. Leaves the private
# Xvfb running for what follows.
start_window_figures() {
  local runs=${RUNS:-11} ff=$build/first_frame.so i
  if [ ! -f "$ff" ] || [ "$here/first_frame.c" -nt "$ff" ]; then cc -O2 -shared -fPIC -o "$ff" "$here/first_frame.c" -ldl; fi
  [ -n "$xpid" ] || start_xvfb
  # One run to the first presented frame: "MS KB" (milliseconds from the spawn, peak RSS).
  first() {
    rm -rf "$work/data"
    ZN_SPAWNED_NS=$(now_ns) LD_PRELOAD=$ff "$@" 2>&1 >/dev/null | awk '/^first_frame_ms/ { print $2, $4 }' | tail -1
  }
  local g=() b=() bs=() gr=() br=() bsr=()
  for i in $(seq "$runs"); do
    read -r t r < <(first "$game" --data-dir "$work/data"); g+=("$t"); gr+=("$r")
    read -r t r < <(first "$bare"); b+=("$t"); br+=("$r")
    read -r t r < <(soft first "$bare"); bs+=("$t"); bsr+=("$r")
  done
  local gm bm bsm
  gm=$(printf '%s\n' "${g[@]}" | median_of); bm=$(printf '%s\n' "${b[@]}" | median_of); bsm=$(printf '%s\n' "${bs[@]}" | median_of)
  echo "start to the first frame, window: game $(printf '%s\n' "${g[@]}" | stats) ms; bare (default renderer) $(printf '%s\n' "${b[@]}" | stats) ms; ratio $(ratio "$gm" "$bm")"
  echo "  bare with SDL's software renderer (XShm): $(printf '%s\n' "${bs[@]}" | stats) ms; ratio $(ratio "$gm" "$bsm")"
  echo "peak RSS at the first frame, window: game $(printf '%s\n' "${gr[@]}" | stats 0) kB; bare (default) $(printf '%s\n' "${br[@]}" | stats 0) kB; bare (software) $(printf '%s\n' "${bsr[@]}" | stats 0) kB"
}

# The issue's table: each figure of the game beside the bare program's, RUNS (default 11) runs
# interleaved (game, bare, game, bare...), min/median/max and the ratio of the medians.
table_figures() {
  local runs=${RUNS:-11} i
  start_window_figures
  # CPU over 3 s after 2 s of settling, percent of a core.
  cpu() { window_cpu "$@" | awk '{ sub("%", "", $1); print $1 }'; }
  local hi=() bu=() bg=() bsw=()
  for i in $(seq "$runs"); do
    hi+=("$(cpu "$game" --scene Intro --data-dir "$work/data")")
    bg+=("$(cpu "$bare")")
    bu+=("$(cpu "$game" --scene BodySelection --data-dir "$work/data")")
    bsw+=("$(soft cpu "$bare")")
  done
  local him bum bgm bswm
  him=$(printf '%s\n' "${hi[@]}" | median_of); bum=$(printf '%s\n' "${bu[@]}" | median_of)
  bgm=$(printf '%s\n' "${bg[@]}" | median_of); bswm=$(printf '%s\n' "${bsw[@]}" | median_of)
  echo "CPU, home screen: game $(printf '%s\n' "${hi[@]}" | stats) %; bare (default) $(printf '%s\n' "${bg[@]}" | stats) %; ratio $(ratio "$him" "$bgm")"
  echo "CPU, builder at rest: game $(printf '%s\n' "${bu[@]}" | stats) %; bare (software) $(printf '%s\n' "${bsw[@]}" | stats) %; ratio $(ratio "$bum" "$bswm")"
  kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null || true; xpid=""
  local tg=() tb=()
  for i in $(seq "$runs"); do
    rm -rf "$work/data"
    /usr/bin/time -o "$work/time" -v "$game" --headless --seed 7 --script "$root/tests/scenarios/tour.scn" --data-dir "$work/data" \
      --out "$work" >/dev/null 2>&1
    tg+=("$(awk -F': ' '/Maximum resident/ { print $2 }' "$work/time")")
    SDL_VIDEODRIVER=dummy /usr/bin/time -o "$work/time" -v "$bare" --frames 60 >/dev/null 2>&1
    tb+=("$(awk -F': ' '/Maximum resident/ { print $2 }' "$work/time")")
  done
  echo "peak RSS, headless tour: game $(printf '%s\n' "${tg[@]}" | stats 0) kB; bare (60 frames, dummy video) $(printf '%s\n' "${tb[@]}" | stats 0) kB"
}

# How long a click takes to show: the game in a window on the private Xvfb, a real click sent to
# the X server on a button (tools/bare_sdl/tap.c), the button's pixels polled every 2 ms until
# the first that changed; RUNS (default 11) clicks a button, min/median/max in ms and in frames
# of 1/60 s. Each screen gets 3 s to come up (the home screen's opening takes 1.3 s). A button
# that leaves its screen ("once") is clicked once a start of the game; the others are clicked
# again and again, the back key closing what they opened. The other-apps screen is still after
# its first half second, so its frames are then run at 20 Hz: its click shows whether input
# wakes the resting loop at once.
tap_figures() {
  local runs=${RUNS:-11} tap=$build/tap
  if [ ! -x "$tap" ] || [ "$here/tap.c" -nt "$tap" ]; then
    # shellcheck disable=SC2046  # the flags are meant to split
    cc -O2 -o "$tap" "$here/tap.c" $(pkg-config --cflags --libs x11 xtst)
  fi
  [ -n "$xpid" ] || start_xvfb
  # Clicks of one start of the game on SCENE: the times shown, one a line.
  clicks() {
    rm -rf "$work/data"
    "$game" --scene "$1" --data-dir "$work/data" </dev/null >/dev/null 2>&1 &
    local pid=$!
    sleep 3
    "$tap" Zandrimo "$2" "$3" "$4" </dev/null | awk '$2 != "none" { print $2 }' || true
    kill "$pid"; wait "$pid" 2>/dev/null || true
  }
  # LABEL TIMES...: min/median/max in ms and in frames.
  tap_line() {
    local label=$1; shift
    echo "$label: $(printf '%s\n' "$@" | stats) ms, $(printf '%s\n' "$@" | awk '{ print $1 / 16.667 }' | stats 2) frames"
  }
  local all=() scene button x y each
  # SCENE BUTTON X Y EACH: the point as fractions of the window's width and height.
  while read -r scene button x y each; do
    local t=()
    if [ "$each" = once ]; then
      for _ in $(seq "$runs"); do mapfile -t -O "${#t[@]}" t < <(clicks "$scene" "$x" "$y" 1); done
    else
      mapfile -t t < <(clicks "$scene" "$x" "$y" "$runs")
    fi
    if [ ${#t[@]} -eq 0 ]; then echo "tap, $scene $button: nothing changed"; continue; fi
    all+=("${t[@]}")
    tap_line "tap to the first changed pixel, $scene $button (${#t[@]} of $runs clicks shown)" "${t[@]}"
  done <<'EOF2'
Intro settings 0.08 0.05 again
Intro coins+ 0.936 0.043 again
Intro Play 0.5 0.785 once
BodySelection settings 0.08 0.05 again
BodySelection coins+ 0.936 0.043 again
DigerUygulamalar first-game 0.196 0.242 once
EOF2
  if [ ${#all[@]} -gt 0 ]; then tap_line "tap, all buttons" "${all[@]}"; fi
  kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null || true; xpid=""
}

case $what in
  start) start_figures ;; scenes) scene_figures ;; frames) frame_figures ;; window) window_figures ;;
  tour) tour_figures ;; size) size_figures ;; monkey) monkey_figures ;; tap) tap_figures ;;
  start-window) start_window_figures ;;
  table) table_figures; tap_figures ;;
  all) start_figures; scene_figures; frame_figures; window_figures; tap_figures; tour_figures; size_figures; monkey_figures ;;
  *) echo "measure: unknown figure $what" >&2; exit 2 ;;
esac
