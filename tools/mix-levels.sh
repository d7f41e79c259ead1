#!/usr/bin/env bash
# tools/mix-levels.sh [BUILD_DIR]: plays tools/mix-levels.scn headless with the mixed sound
# written as the player would hear it (--audio-out; the frames keep to the clock, about 20 s),
# then prints, for the home screen, the interstitial over the dance and the dance, the RMS, the
# peak, the EBU R128 loudness and true peak, and the samples at full scale. Needs sox and ffmpeg.
set -eu
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
for tool in sox ffmpeg; do
  command -v $tool >/dev/null || { echo "mix-levels: please install $tool (apt-get install sox ffmpeg)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/zandrimo" --headless --seed 7 --script "$here/mix-levels.scn" --data-dir "$work/data" --out "$work" \
  --audio-out "$work/mix.raw" >/dev/null 2>&1
sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/mix.raw" "$work/mix.wav"
frame_of() { sed -n 's/^ *"frame": \([0-9]*\),*$/\1/p' "$work/$1" | head -1; }
ad_start=$(awk -v f="$(frame_of t-ad-start.json)" 'BEGIN{print f/60}')
ad_end=$(awk -v f="$(frame_of t-ad-end.json)" 'BEGIN{print f/60}')
segment() {  # name start seconds
  local stats r128 rms peak lufs tp full
  stats=$(sox "$work/mix.wav" -n trim "$2" "$3" stats 2>&1)
  rms=$(awk '/RMS lev dB/{print $4}' <<<"$stats")
  peak=$(awk '/Pk lev dB/{print $4}' <<<"$stats")
  r128=$(ffmpeg -nostats -hide_banner -ss "$2" -t "$3" -i "$work/mix.wav" -af ebur128=peak=true -f null - 2>&1)
  lufs=$(awk '/Integrated loudness/{f=1} f&&/I:/{print $2; exit}' <<<"$r128")
  tp=$(awk '/True peak/{f=1} f&&/Peak:/{print $2; exit}' <<<"$r128")
  full=$(sox "$work/mix.wav" -t raw -e signed -b 16 - trim "$2" "$3" | od -An -v -td2 -w2 |
         awk '$1>=32767||$1<=-32767{n++} END{print n+0}')
  printf '%-20s RMS %7s dB  peak %7s dB  %6s LUFS  true peak %5s dBTP  full-scale samples %s\n' \
    "$1" "$rms" "$peak" "$lufs" "$tp" "$full"
}
segment "home (menu loop)" 2 6
segment "under interstitial" "$(awk -v a="$ad_start" 'BEGIN{print a+0.3}')" 2.5
segment "dance, first 3 s" "$ad_end" 3
segment "dance, later" "$(awk -v a="$ad_end" 'BEGIN{print a+3}')" 4.5
