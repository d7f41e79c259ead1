#!/usr/bin/env bash
# tools/tour-sheet.sh [BUILD_DIR] [OUT.png]: plays the tour headless at five screen sizes (small
# phone, the reference phone, a tall phone, a tablet, a landscape window) and puts eight of its
# pictures per size side by side, one row per size, for looking at the game's layout at a glance.
# Needs ImageMagick's montage (Debian: imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/tour-sheet.png}
command -v montage >/dev/null || { echo "tour-sheet: please install imagemagick" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="01-intro 10-builder-start 13-mouth-mirrored 16-coin-panel 17-body-bought 20-dance 23-garden 30-exit-prompt"
rows=()
for size in 720x1280 1080x1920 1080x2400 1536x2048 1000x700; do
  dir=$work/$size
  mkdir -p "$dir"
  # Pictures saved from the share sheet stay out of the real Pictures folder.
  XDG_PICTURES_DIR=$dir/pictures "$build/bin/zandrimo" --headless --script tests/scenarios/tour.scn \
    --data-dir "$dir/data" --out "$dir" --seed 1 --screen "$size" >"$dir/log.txt" 2>&1 ||
    { echo "tour-sheet: the tour failed at $size (see $dir/log.txt)" >&2; exit 1; }
  files=()
  for s in $shots; do files+=("$dir/$s.png"); done
  montage "${files[@]}" -tile 8x1 -geometry 220x+4+4 -background '#2b2540' -title "${size/x/ × }" \
    -fill white -pointsize 22 "$work/row-$size.png"
  rows+=("$work/row-$size.png")
done
convert "${rows[@]}" -background "#2b2540" -append -strip -depth 8 -colors 256 "PNG8:$out"
echo "tour-sheet: wrote $out"
