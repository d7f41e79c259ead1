#!/usr/bin/env bash
# tools/make-deb.sh: builds the Debian package from this tree with dpkg-buildpackage, in a copy
# under build-deb/ (dpkg-buildpackage writes its results beside the tree it builds, so they land
# in build-deb/ and nowhere outside the project), then checks it with lintian, which fails the
# build on any error. DEB_BUILD_OPTIONS is passed on (default: "nocheck parallel=JOBS"; the
# tests are `make test`'s work; leave out nocheck to run them in the package build too).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${DEB_OUT:-build-deb}
jobs=${JOBS:-$(nproc)}
version=$(dpkg-parsechangelog -S Version)
src=$out/zandrimo-$version

rm -rf "$out"
mkdir -p "$src"
# The files of the tree as git sees them (committed or not, ignored ones left out); outside a
# git checkout, everything but the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -xf - -C "$src"
else
  tar --exclude='./build*' --exclude='./out' -cf - . | tar -xf - -C "$src"
fi

(cd "$src" && DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-nocheck parallel=$jobs} dpkg-buildpackage -us -uc)
changes=$(ls "$out"/zandrimo_"${version}"_*.changes)
echo "make-deb: lintian"
lintian --fail-on error --info "$changes"
echo "make-deb: wrote $(ls "$out"/*.deb | tr '\n' ' ')"
