#!/usr/bin/env bash
# Turns a recording (frosty-chef --record DIR) into an animated WebP or GIF and a contact sheet.
#   tools/film.sh DIR OUT [--gif] [--fps N] [--width W] [--sheet COLSxROWS]
# writes OUT.webp (or OUT.gif with --gif) and OUT-sheet.png. --fps is the pictures per second of
# the film (default 10: a recording of every 3rd tick at real speed), --width its width in
# pixels (default 640), --sheet the grid of the contact sheet (default 6x4), its pictures
# picked evenly over the whole recording. Needs ffmpeg (tools/debian-packages.txt; ./dev.sh
# installs it).
set -euo pipefail

usage() {
    sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

[ $# -ge 2 ] || usage
dir=$1
out=$2
shift 2
gif=0
fps=10
width=640
sheet=6x4
while [ $# -gt 0 ]; do
    case "$1" in
        --gif) gif=1 ;;
        --fps) fps=${2:?--fps needs a number}; shift ;;
        --width) width=${2:?--width needs a number}; shift ;;
        --sheet) sheet=${2:?--sheet needs COLSxROWS}; shift ;;
        *) echo "film.sh: unknown option '$1'" >&2; usage ;;
    esac
    shift
done
[[ $fps =~ ^[0-9]+$ && $fps -gt 0 ]] || { echo "film.sh: --fps '$fps' is not a positive number" >&2; exit 2; }
[[ $width =~ ^[0-9]+$ && $width -ge 16 ]] || { echo "film.sh: --width '$width' is not a width in pixels" >&2; exit 2; }
[[ $sheet =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "film.sh: --sheet '$sheet' is not COLSxROWS" >&2; exit 2; }
cols=${BASH_REMATCH[1]}
rows=${BASH_REMATCH[2]}
(( cols > 0 && rows > 0 )) || { echo "film.sh: --sheet '$sheet' has an empty side" >&2; exit 2; }
command -v ffmpeg >/dev/null || { echo "film.sh: ffmpeg is missing (./dev.sh build installs it)" >&2; exit 1; }

shopt -s nullglob
frames=("$dir"/frame-*.png)
count=${#frames[@]}
[ "$count" -gt 0 ] || { echo "film.sh: no recorded pictures (frame-*.png) in '$dir'" >&2; exit 1; }

# The pictures go to ffmpeg as a numbered list, whatever their tick numbers.
list=$(mktemp -d)
trap 'rm -rf "$list"' EXIT
i=0
for f in "${frames[@]}"; do
    ln -s "$(realpath "$f")" "$list/$(printf '%06d' "$i").png"
    i=$((i + 1))
done

ff=(ffmpeg -hide_banner -loglevel error -y -framerate "$fps" -i "$list/%06d.png")
if [ "$gif" -eq 1 ]; then
    film="$out.gif"
    "${ff[@]}" -vf "scale=$width:-2:flags=lanczos,split[a][b];[a]palettegen=stats_mode=diff[p];[b][p]paletteuse=dither=bayer" \
        -loop 0 "$film"
else
    film="$out.webp"
    "${ff[@]}" -vf "scale=$width:-2:flags=lanczos" -c:v libwebp_anim -lossless 0 -q:v 75 -loop 0 "$film"
fi

cells=$((cols * rows))
every=$(( (count + cells - 1) / cells ))
(( every > 0 )) || every=1
"${ff[@]}" -vf "select='not(mod(n\\,$every))',scale=320:-2:flags=lanczos,tile=${cols}x${rows}:margin=6:padding=6:color=white" \
    -frames:v 1 -update 1 "$out-sheet.png"

echo "film.sh: $count pictures -> $film, $out-sheet.png"
