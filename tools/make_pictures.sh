#!/usr/bin/env bash
# Draws the interface pictures in assets/pictures with ImageMagick (Debian's imagemagick).
# The pictures are committed; run this only to change them.
set -euo pipefail
command -v convert >/dev/null || { echo "make_pictures: needs ImageMagick's convert (apt-get install imagemagick)" >&2; exit 1; }
out="$(cd "$(dirname "$0")/.." && pwd)/assets/pictures"
mkdir -p "$out"
strip=(-strip -define png:exclude-chunks=date,time)

convert -size 32x32 xc:white "${strip[@]}" "$out/WhiteSquare.png"
convert -size 128x128 radial-gradient:white-none "${strip[@]}" "$out/SoftDisc.png"

# Badges: 128 px discs with a white emblem.
badge() { convert -size 128x128 xc:none -fill "$1" -stroke white -strokewidth 6 -draw "circle 64,64 64,6" "${@:3}" "${strip[@]}" "$out/$2.png"; }
badge '#2a7f62' BadgeFriend -stroke none -fill white -draw "circle 64,46 64,26" -draw "ellipse 64,98 30,26 180,360"
badge '#2f5fa8' BadgeTime -fill none -stroke white -strokewidth 6 -draw "circle 64,64 64,26" -draw "line 64,64 64,38" -draw "line 64,64 84,72"
badge '#7a3fa0' BadgeSecret -stroke none -fill white -draw "polygon 64,24 74,52 104,52 80,70 89,98 64,81 39,98 48,70 24,52 54,52"
