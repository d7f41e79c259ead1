#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer,
# freetype, harfbuzz, giflib and libimagequant) from Debian's own source packages with
# emscripten, static, into DIR/prefix.
#
#   tools/web-deps.sh DIR
#
# Done once: each library leaves a stamp holding the options it was built with, and a second
# run with the same options only reads the stamps (remove DIR to build them all again). The
# sources come through apt-get with a sources list of our own under DIR/apt (deb-src lines), so
# the machine's apt set-up is left as it is.
set -euo pipefail

dir=$(realpath -m "${1:?usage: tools/web-deps.sh DIR}")
prefix=$dir/prefix
src=$dir/src
apt_dir=$dir/apt
jobs=${JOBS:-$(nproc)}
# Debian's emscripten finds its acorn here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Each library with its options (the text stamped when it is built). Text is shaped with
# harfbuzz, as Debian's desktop SDL2_ttf does, so the browser's lettering matches the desktop's.
declare -A options=(
  [freetype]="-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
  [harfbuzz]="-DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF"
  [libsdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF"
  [libsdl2-image]="-DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_JPG_SAVE=OFF"
  [libsdl2-ttf]="-DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON"
  [libsdl2-mixer]="-DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF"
  # These two are a handful of C files each: compiled as they are, with their one header.
  [giflib]="sources: dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_font.c gif_hash.c openbsd-reallocarray.c quantize.c header: gif_lib.h library: libgif.a"
  [libimagequant]="sources: libimagequant.c blur.c mediancut.c mempool.c nearest.c pam.c kmeans.c header: libimagequant.h library: libimagequant.a"
)
order=(freetype harfbuzz libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer giflib libimagequant)

stamp_of() { echo "$prefix/.built-$1"; }
built() { [ -f "$(stamp_of "$1")" ] && [ "$(cat "$(stamp_of "$1")")" = "${options[$1]}" ]; }

all_built=1
for p in "${order[@]}"; do built "$p" || all_built=0; done
if [ $all_built = 1 ]; then
  echo "web-deps: all libraries built in $prefix"
  exit 0
fi

command -v emcmake >/dev/null || { echo "web-deps: emscripten is missing (apt-get install emscripten)" >&2; exit 1; }
command -v dpkg-source >/dev/null || { echo "web-deps: dpkg-source is missing (apt-get install dpkg-dev)" >&2; exit 1; }

# A private apt state that knows the deb-src lines of the machine's own Debian suites.
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$src"
if [ ! -s "$apt_dir/sources.list" ]; then
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  {
    echo "deb-src http://deb.debian.org/debian $codename main"
    echo "deb-src http://deb.debian.org/debian $codename-updates main"
    echo "deb-src http://deb.debian.org/debian-security $codename-security main"
  } >"$apt_dir/sources.list"
fi
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1
          -o APT::Sandbox::User=root)
if [ -z "$(ls "$apt_dir/lists" 2>/dev/null | grep -v partial)" ]; then
  echo "web-deps: reading the source package lists"
  apt-get "${apt_opts[@]}" -q update >/dev/null
fi

# Unpacks a source package (with Debian's patches) and prints its folder.
unpack() {
  local pkg=$1
  local existing
  existing=$(ls -d "$src/$pkg"-[0-9]*/ 2>/dev/null | head -1 || true)
  if [ -n "$existing" ]; then echo "${existing%/}"; return; fi
  (cd "$src" && apt-get "${apt_opts[@]}" -q source --download-only "$pkg" >/dev/null)
  local dsc
  dsc=$(ls "$src/${pkg}"_*.dsc | head -1)
  (cd "$src" && dpkg-source --no-check -x "$dsc" >/dev/null)
  ls -d "$src/$pkg"-[0-9]*/ | head -1 | sed 's:/$::'
}

# The C files named in the package's recipe, compiled with emcc into one archive.
build_sources() {
  local pkg=$1 folder=$2 bdir=$3
  local recipe=${options[$pkg]}
  local sources=${recipe#sources: }; sources=${sources%% header:*}
  local header=${recipe#* header: }; header=${header%% library:*}
  local library=${recipe##* library: }
  mkdir -p "$bdir" "$prefix/include" "$prefix/lib"
  local objects=()
  for c in $sources; do
    emcc -O2 -std=gnu99 -c "$folder/$c" -I"$folder" -o "$bdir/${c%.c}.o" >>"$bdir.log" 2>&1 ||
      { echo "web-deps: compiling $pkg/$c failed; see $bdir.log" >&2; tail -20 "$bdir.log" >&2; exit 1; }
    objects+=("$bdir/${c%.c}.o")
  done
  rm -f "$prefix/lib/$library"
  emar rcs "$prefix/lib/$library" "${objects[@]}"
  cp "$folder/$header" "$prefix/include/"
  echo "${options[$pkg]}" >"$(stamp_of "$pkg")"
}

# emcmake cmake, static, release, into the prefix. A library built again makes the ones after
# it be built again too (they link it).
rebuild_rest=0
build() {
  local pkg=$1
  if [ $rebuild_rest = 0 ] && built "$pkg"; then return; fi
  rebuild_rest=1
  local folder
  folder=$(unpack "$pkg")
  echo "web-deps: building $(basename "$folder")"
  local bdir=$dir/build/$pkg
  rm -rf "$bdir"
  mkdir -p "$dir/build"
  case "${options[$pkg]}" in sources:*) build_sources "$pkg" "$folder" "$bdir"; return ;; esac
  # shellcheck disable=SC2086 # the options are words
  emcmake cmake -S "$folder" -B "$bdir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF ${options[$pkg]} >"$bdir.log" 2>&1 ||
    { echo "web-deps: configuring $pkg failed; see $bdir.log" >&2; tail -20 "$bdir.log" >&2; exit 1; }
  { cmake --build "$bdir" -j"$jobs" && cmake --install "$bdir"; } >>"$bdir.log" 2>&1 ||
    { echo "web-deps: building $pkg failed; see $bdir.log" >&2; tail -20 "$bdir.log" >&2; exit 1; }
  echo "${options[$pkg]}" >"$(stamp_of "$pkg")"
}

for p in "${order[@]}"; do build "$p"; done
echo "web-deps: libraries built in $prefix"
