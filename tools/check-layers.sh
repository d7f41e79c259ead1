#!/usr/bin/env bash
# The layers hold: every symbol of ours that a layer's library needs is defined in that library
# or in one of the layers it links (never in a layer above it or beside it); and no folder of
# engine/ or game/ includes a folder that includes it back (tools/check-includes.sh), which the
# linker cannot see where the include brings only declarations.
#   tools/check-layers.sh BUILD_DIR   (BUILD_DIR/layers.txt lists each library and those below it)
set -euo pipefail
build=${1:?usage: tools/check-layers.sh BUILD_DIR}
list="$build/layers.txt"
[ -f "$list" ] || { echo "check-layers: $list is missing (configure the build first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The build's own folder holds the archives; the search beside it skips the folders the tests
# running meanwhile make and remove.
archive() {
  if [ -f "$build/lib$1.a" ]; then echo "$build/lib$1.a"; else find "$build" -name "lib$1.a" -print -quit 2>/dev/null || true; fi
}
ours='^(zn|game|scenes|app)::'

# What each library defines.
while read -r lib _; do
  a=$(archive "${lib%:}")
  [ -n "$a" ] || { echo "check-layers: no archive for ${lib%:}" >&2; exit 2; }
  nm -C --defined-only "$a" 2>/dev/null | awk '$2 ~ /^[TtWwVvBbDdRr]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
    sort -u >"$work/${lib%:}.def"
done <"$list"

status=0
while read -r lib below; do
  lib=${lib%:}
  nm -C --undefined-only "$(archive "$lib")" 2>/dev/null | sed -E 's/^ +U //' | grep -E "$ours" | sort -u >"$work/$lib.need" || true
  cat "$work/$lib.def" $(for b in $below; do echo "$work/$b.def"; done) | sort -u >"$work/$lib.ok"
  missing=$(comm -23 "$work/$lib.need" "$work/$lib.ok")
  if [ -n "$missing" ]; then
    echo "check-layers: $lib reaches outside the layers below it for:" >&2
    echo "$missing" | head -20 | sed 's/^/  /' >&2
    status=1
  fi
done <"$list"
[ $status -eq 0 ] && echo "check-layers: $(wc -l <"$list") libraries, no call upward or sideways"
"$(dirname "$0")/check-includes.sh" "$(dirname "$0")/.." || status=1
exit $status
