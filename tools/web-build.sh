#!/usr/bin/env bash
# Builds the browser version into WEB_BUILD (default build-web): the libraries once
# (tools/web-deps.sh), the resources with the native build's generators (in BUILD, default
# build), then the game with emscripten. The page is WEB_BUILD/www.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
web=${WEB_BUILD:-build-web}
jobs=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # Debian's emscripten finds acorn there

# The generators are build-time programs: they run natively.
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$jobs" --target resources zandrimo-art

JOBS=$jobs ./tools/web-deps.sh "$web/deps"

# The game's font, packed with the page (the browser has no font service to ask).
font=${ZANDRIMO_WEB_FONT:-/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf}
if [ ! -f "$font" ] && command -v fc-match >/dev/null; then font=$(fc-match -f '%{file}' Comfortaa:bold); fi
case "$font" in *Comfortaa*) [ -f "$font" ] ;; *) false ;; esac ||
  { echo "web-build: the Comfortaa font is missing (apt-get install fonts-comfortaa)" >&2; exit 1; }
emcmake cmake -S . -B "$web" -DCMAKE_BUILD_TYPE=Release -DZANDRIMO_WERROR=ON \
  -DZANDRIMO_WEB_PREFIX="$(realpath "$web/deps/prefix")" \
  -DZANDRIMO_WEB_SHARE="$(realpath "$build/share/zandrimo")" -DZANDRIMO_WEB_FONT="$font" \
  -DZANDRIMO_WEB_ART="$(realpath "$build/bin/zandrimo-art")" >/dev/null
cmake --build "$web" -j"$jobs"
echo "web-build: the page is in $web/www (make serve-web serves it)"
