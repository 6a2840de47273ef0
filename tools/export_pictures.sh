#!/bin/sh
# Render every art/*.svg into a PNG of the same base name, and the game's icon,
# art/icon/milfarne.svg, into PNGs at the sizes a desktop's icon theme asks for.
#
#   tools/export_pictures.sh [OUTDIR ICONDIR]
#
# OUTDIR defaults to the repository's 画像/ folder and ICONDIR to packaging/icons/,
# which gets one folder per size (48x48/milfarne.png ...) and milfarne.ico, the icon of
# the Windows executable, at the sizes Windows shows (PNG inside). Each picture is
# rendered with rsvg-convert (Debian package librsvg2-bin) at the pixel size
# given by the width and height attributes of the SVG's root element, the icon
# at each of its sizes, with the alpha channel kept. The output depends only on
# the SVG sources and the renderer, so running the script twice gives identical
# files. Any failure (missing
# tool, unreadable size, renderer error, wrong output size) ends the script
# with a non-zero exit status.
set -eu

here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)
root=$(CDPATH= cd -- "$here/.." && pwd)
if [ $# -ne 0 ] && [ $# -ne 2 ]; then
    echo "usage: $0 [OUTDIR ICONDIR]" >&2
    exit 2
fi
outdir=${1:-"$root/画像"}
icondir=${2:-"$root/packaging/icons"}
icon="$root/art/icon/milfarne.svg"
icon_sizes="48 64 128 256"
ico_sizes="16 24 32 48 64 256"

if ! command -v rsvg-convert >/dev/null 2>&1; then
    echo "export_pictures: rsvg-convert not found (install librsvg2-bin)" >&2
    exit 1
fi

mkdir -p -- "$outdir"

# Width and height of a PNG file, read from its IHDR chunk.
png_size() {
    od -An -tu1 -j16 -N8 -- "$1" | awk '{ printf "%d %d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

# Renders SVG into PNG at W x H, through a temporary file, and checks the result.
render() {  # render SVG PNG W H
    tmp="$(dirname -- "$2")/.$(basename -- "$2").tmp"
    if ! rsvg-convert --format=png --width="$3" --height="$4" --keep-aspect-ratio \
            --output="$tmp" -- "$1"; then
        rm -f -- "$tmp"
        echo "export_pictures: rsvg-convert failed on $1" >&2
        exit 1
    fi
    got=$(png_size "$tmp")
    if [ "$got" != "$3 $4" ]; then
        rm -f -- "$tmp"
        echo "export_pictures: $1 rendered as $got, expected $3 $4" >&2
        exit 1
    fi
    mv -f -- "$tmp" "$2"
}

# Value of a numeric attribute of the root <svg ...> element.
svg_attr() {
    tr '\n' ' ' < "$2" | sed -n 's/.*<svg\([^>]*\)>.*/\1/p' | sed -n "s/.*[[:space:]]$1=\"\([0-9][0-9]*\)\".*/\1/p"
}

count=0
for svg in "$root"/art/*.svg; do
    [ -e "$svg" ] || { echo "export_pictures: no SVG files in $root/art" >&2; exit 1; }
    name=$(basename -- "$svg" .svg)
    w=$(svg_attr width "$svg")
    h=$(svg_attr height "$svg")
    if [ -z "$w" ] || [ -z "$h" ]; then
        echo "export_pictures: $svg: no integer width/height on the root element" >&2
        exit 1
    fi
    render "$svg" "$outdir/$name.png" "$w" "$h"
    echo "$name.png ${w}x${h}"
    count=$((count + 1))
done
echo "export_pictures: $count picture(s) written to $outdir"

[ -f "$icon" ] || { echo "export_pictures: no icon at $icon" >&2; exit 1; }
for size in $icon_sizes; do
    mkdir -p -- "$icondir/${size}x$size"
    render "$icon" "$icondir/${size}x$size/milfarne.png" "$size" "$size"
done
echo "export_pictures: icon written to $icondir at $icon_sizes pixels"

# The Windows icon: a directory of PNG images, smallest first.
icotmp=$(mktemp -d)
trap 'rm -rf -- "$icotmp"' EXIT
for size in $ico_sizes; do
    render "$icon" "$icotmp/$size.png" "$size" "$size"
done
(cd -- "$icotmp" && python3 - $ico_sizes) >"$icondir/milfarne.ico.tmp" <<'PYTHON'
import struct, sys
images = [open(size + ".png", "rb").read() for size in sys.argv[1:]]
out = struct.pack("<HHH", 0, 1, len(images))
offset = 6 + 16 * len(images)
for size, data in zip(sys.argv[1:], images):
    side = int(size) % 256  # 0 stands for 256
    out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
sys.stdout.buffer.write(out + b"".join(images))
PYTHON
mv -f -- "$icondir/milfarne.ico.tmp" "$icondir/milfarne.ico"
echo "export_pictures: milfarne.ico written to $icondir at $ico_sizes pixels"
