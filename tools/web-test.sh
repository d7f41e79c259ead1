#!/usr/bin/env bash
# The browser test: builds the page (as `make web` does) and plays it in headless Chromium
# (tests/web/browser_test.mjs). Where emscripten or Chromium is missing it is skipped, with one
# line saying so.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
web=${WEB_BUILD:-build-web}
chromium=${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
if ! command -v emcc >/dev/null || [ -z "$chromium" ] || ! command -v npm >/dev/null; then
  echo "web test skipped: emscripten, Chromium or npm is missing (tools/install-deps.sh --web installs them)"
  exit 0
fi

BUILD=$build WEB_BUILD=$web ./tools/web-build.sh
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target zandrimo  # plays the tour to compare with
# puppeteer-core drives the installed Chromium; it downloads no browser of its own.
if [ ! -f tests/web/node_modules/.installed ] || [ tests/web/package-lock.json -nt tests/web/node_modules/.installed ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error && touch node_modules/.installed)
fi
CHROMIUM=$chromium node tests/web/browser_test.mjs "$web/www" "$build/bin/zandrimo" tests/scenarios/tour.scn
