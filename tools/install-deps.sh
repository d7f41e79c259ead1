#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when they are missing.
# Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcairo2-dev libvorbis-dev libogg-dev libfontconfig-dev nlohmann-json3-dev
  libgif-dev libimagequant-dev libpng-dev libdeflate-dev libpixman-1-dev
  libgtest-dev libbenchmark-dev
  fonts-comfortaa fonts-quicksand gettext
)
for flag in "$@"; do
  case "$flag" in
    # Window tests and sanitizer/fuzz builds; Xlib and XTest for the clicks of the tap figure
    # (tools/bare_sdl/measure.sh).
    # desktop-file-utils and appstream check the installed menu entry and metainfo; help2man
    # writes the manual page; ImageMagick's import reads a test display's pixels back (the
    # window test of odd depths).
    --test) packages+=(xvfb clang libclang-rt-14-dev libx11-dev libxtst-dev desktop-file-utils appstream python3 help2man imagemagick) ;;
    # The Debian package (`make deb`): dpkg-buildpackage, debhelper and lintian.
    --deb) packages+=(dpkg-dev debhelper fakeroot lintian help2man desktop-file-utils appstream) ;;
    # The browser build (`make web`: emscripten, and dpkg-source for the libraries' Debian
    # sources) and its test in headless Chromium.
    --web)
      packages+=(emscripten dpkg-dev chromium)
      # node's package manager, for the test's puppeteer-core (a node from elsewhere brings its own)
      command -v npm >/dev/null || packages+=(npm)
      ;;
    *) echo "install-deps: unknown flag $flag (--test, --web, --deb)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
