#!/usr/bin/env bash
# No folder of engine/ or game/ includes another folder that includes it back. A file's folder
# is the first folder under engine/ or game/ (engine/share/capture counts as engine/share); the
# files at the top of either (engine/engine.h, game/game.cpp) are its top, and game/config.h,
# the build's values, which includes nothing of ours, stands on its own.
#   tools/check-includes.sh SOURCE_DIR
set -euo pipefail
src=${1:?usage: tools/check-includes.sh SOURCE_DIR}
cd "$src"

# The folder a path of ours belongs to.
folder() {
  case $1 in
    game/config.h) echo game/config ;;
    engine/*/* | game/*/*) echo "$1" | cut -d/ -f1-2 ;;
    *) echo "$1" | cut -d/ -f1 ;;
  esac
}

edges=$(
  find engine game -name '*.cpp' -o -name '*.h' | sort | while read -r file; do
    from=$(folder "$file")
    (grep -hoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"(engine|game)/[^"]+"' "$file" || true) |
      sed -E 's/.*"([^"]+)"/\1/' | while read -r inc; do
      to=$(folder "$inc")
      [ "$to" = "$from" ] || echo "$from $to"
    done
  done | sort -u
)
# An include from a to b is part of a loop when b reaches a again.
loops=$(echo "$edges" | awk '
  NF == 2 { edge[$1, $2] = 1; reach[$1, $2] = 1; node[$1] = 1; node[$2] = 1 }
  END {
    for (k in node) for (i in node) if ((i, k) in reach) for (j in node) if ((k, j) in reach) reach[i, j] = 1
    for (e in edge) { split(e, ab, SUBSEP); if ((ab[2], ab[1]) in reach) print "  " ab[1] " -> " ab[2] }
  }' | sort)
if [ -n "$loops" ]; then
  echo "check-includes: folders that include each other (each include below is part of a loop):" >&2
  echo "$loops" >&2
  exit 1
fi
echo "check-includes: $(echo "$edges" | wc -l) includes between $(echo "$edges" | tr ' ' '\n' | sort -u | wc -l) folders, none back"
