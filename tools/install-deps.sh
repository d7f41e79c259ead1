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
    --test) packages+=(xvfb xdotool clang libclang-rt-14-dev libx11-dev libxtst-dev desktop-file-utils appstream python3 help2man imagemagick) ;;
    # The Debian package (`make deb`): dpkg-buildpackage, debhelper and lintian.
    --deb) packages+=(dpkg-dev debhelper fakeroot lintian help2man desktop-file-utils appstream) ;;
    # The browser build (`make web`: emscripten, and dpkg-source for the libraries' Debian
    # sources; pngquant, sox and vorbis-tools make the page's pictures and songs smaller) and
    # its test in headless Chromium.
    --web)
      packages+=(emscripten dpkg-dev chromium pngquant sox libsox-fmt-all vorbis-tools)
      # node's package manager, for the test's puppeteer-core (a node from elsewhere brings its own)
      command -v npm >/dev/null || packages+=(npm)
      ;;
    # The arm64 build and its tests under the emulator (`make test-arm64`): the cross compilers,
    # qemu's user-mode emulator, Pillow for comparing pictures, and the libraries above in
    # their arm64 builds (installed after the machine's own, see below).
    --arm64)
      packages+=(crossbuild-essential-arm64 qemu-user python3-pil)
      arm64=1
      ;;
    *) echo "install-deps: unknown flag $flag (--test, --web, --deb, --arm64)" >&2; exit 2 ;;
  esac
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
updated=""

# Installs those of the named packages that are missing.
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  if [ -z "$updated" ]; then
    $sudo apt-get update -q
    updated=1
  fi
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

install_missing "${packages[@]}"

if [ -n "${arm64:-}" ]; then
  # The arm64 libraries come through multiarch, beside the machine's own (the same versions).
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "Adding the arm64 architecture to dpkg"
    $sudo dpkg --add-architecture arm64
    updated=""
  fi
  # Every library the game, its generators and its tests link, as above; no benchmark library
  # (the arm64 build leaves the benchmarks out).
  arm64_packages=()
  for p in libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libcairo2-dev libvorbis-dev libogg-dev \
           libfontconfig-dev libgif-dev libimagequant-dev libpng-dev libdeflate-dev libpixman-1-dev libgtest-dev; do
    arm64_packages+=("$p:arm64")
  done
  # The mixer's synthesiser wants one of two JACK libraries; the arm64 one must be the one the
  # machine has, or apt would remove the machine's to make room.
  for p in libjack-dev libjack-jackd2-dev; do
    if dpkg-query -W -f='${Status}' "$p:$(dpkg --print-architecture)" 2>/dev/null | grep -q "install ok installed"; then
      arm64_packages+=("$p:arm64")
    fi
  done
  install_missing "${arm64_packages[@]}"
fi
