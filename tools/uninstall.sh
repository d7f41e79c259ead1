#!/usr/bin/env bash
# tools/uninstall.sh PREFIX: removes what `cmake --install` of the build in $BUILD (default
# build) puts into PREFIX, and nothing else. The list comes from installing the same build once
# more into a scratch folder, so it holds even after the build folder was used for other
# installs. The resources folder goes as a whole (it is the game's own), PREFIX/share/zandrimo
# only when it is left empty: under ~/.local it is also the player's data folder, which stays.
# Shared folders (bin, share/applications, the icon theme's) stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
[ $# -eq 1 ] || { echo "usage: tools/uninstall.sh PREFIX" >&2; exit 2; }
[ -f "$build/cmake_install.cmake" ] || { echo "uninstall: no build in $build (run make build first)" >&2; exit 2; }
prefix=$(realpath -m -- "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR=$scratch cmake --install "$build" --prefix "$prefix" >/dev/null
removed=0
while IFS= read -r -d '' staged; do
  f=${staged#"$scratch"}
  if [ -e "$f" ] || [ -L "$f" ]; then rm -f -- "$f" && removed=$((removed + 1)); fi
done < <(find "$scratch" \( -type f -o -type l \) -print0)
rm -rf -- "$prefix/share/zandrimo/resources"
[ -d "$prefix/share/zandrimo" ] && rmdir --ignore-fail-on-non-empty -- "$prefix/share/zandrimo"
echo "uninstall: removed $removed files from $prefix"
