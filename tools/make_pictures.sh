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

# The saw blade: a toothed disc with a hub, drawn white so the scene tints it.
convert -size 128x128 xc:none -fill white -draw "polygon 124,71 109,74 115,96 100,93 96,115 84,105 70,124 64,110 44,120 44,105 21,106 28,93 7,83 19,74 4,57 19,54 13,32 28,35 32,13 44,23 58,4 64,18 84,8 84,23 107,22 100,35 121,45 109,54" -fill none -stroke '#00000080' -strokewidth 5 -draw "circle 64,64 64,50" "${strip[@]}" "$out/Saw.png"
