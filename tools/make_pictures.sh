#!/usr/bin/env bash
# Draws the interface pictures in assets/pictures with ImageMagick (Debian's imagemagick).
# The pictures are committed; run this only to change them.
set -euo pipefail
# ImageMagick 6 names its tool convert-im6 beside the plain convert; prefer that name so that
# another program called convert earlier on the PATH is not taken for it.
im="$(command -v convert-im6.q16 || command -v convert-im6 || command -v convert || true)"
[ -n "$im" ] || { echo "make_pictures: needs ImageMagick's convert (apt-get install imagemagick)" >&2; exit 1; }
convert() { "$im" "$@"; }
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

# HUD icons: white on clear, tinted by the scene.
strokeicon() { convert -size 128x128 xc:none -fill none -stroke white -strokewidth 10 "${@:2}" "${strip[@]}" "$out/$1.png"; }
strokeicon IconTimer -draw "circle 64,72 64,30" -draw "line 64,72 64,46" -draw "line 64,72 84,84" -fill white -stroke none -draw "roundrectangle 54,6 74,22 4,4" -draw "circle 64,72 64,66"
strokeicon IconClap -fill white -stroke none -draw "circle 64,64 64,48" -fill none -stroke white -draw "circle 64,64 64,26" -strokewidth 6 -draw "circle 64,64 64,6"
convert -size 128x128 xc:none -fill white -draw "roundrectangle 30,20 54,108 6,6" -draw "roundrectangle 74,20 98,108 6,6" "${strip[@]}" "$out/IconPause.png"
# A turtle seen from above (stealth mode walks slowly): shell plates cut out of the shell.
convert -size 128x128 xc:none -fill white -draw "ellipse 64,16 12,14 0,360" \
  -draw "ellipse 30,40 12,9 0,360" -draw "ellipse 98,40 12,9 0,360" -draw "ellipse 30,94 12,9 0,360" -draw "ellipse 98,94 12,9 0,360" \
  -draw "polygon 58,108 70,108 64,124" -draw "ellipse 64,68 38,44 0,360" \
  \( -size 128x128 xc:none -fill none -stroke white -strokewidth 5 -draw "ellipse 64,68 14,16 0,360" \
     -draw "line 64,28 64,52" -draw "line 64,84 64,108" -draw "line 30,68 50,68" -draw "line 78,68 98,68" \) \
  -compose DstOut -composite "${strip[@]}" "$out/IconStealth.png"

# The walker seen from above, facing up the picture; drawn white with a dark outline so a
# scene tints it. The head wears a blindfold whose knot trails behind.
ink='#1c1a18'
convert -size 128x128 xc:none -fill white -stroke "$ink" -strokewidth 6 -draw "ellipse 64,64 58,30 0,360" \
  -stroke none -fill '#d8d0c0' -draw "ellipse 64,70 40,16 0,360" "${strip[@]}" "$out/FigureBody.png"
convert -size 128x128 xc:none -fill '#5a6a8a' -stroke "$ink" -strokewidth 4 -draw "polygon 58,104 48,126 62,118" -draw "polygon 70,104 80,126 66,118" \
  -fill white -stroke "$ink" -strokewidth 6 -draw "circle 64,64 64,18" \
  -fill none -stroke '#5a6a8a' -strokewidth 14 -draw "ellipse 64,64 38,38 200,340" "${strip[@]}" "$out/FigureHead.png"
convert -size 128x128 xc:none -fill white -stroke "$ink" -strokewidth 8 -draw "ellipse 64,64 34,56 0,360" "${strip[@]}" "$out/FigureFoot.png"
convert -size 128x128 xc:none -fill white -stroke "$ink" -strokewidth 10 -draw "circle 64,64 64,10" "${strip[@]}" "$out/FigureHand.png"

# The saw blade: a toothed disc with a hub, drawn white so the scene tints it.
convert -size 128x128 xc:none -fill white -draw "polygon 124,71 109,74 115,96 100,93 96,115 84,105 70,124 64,110 44,120 44,105 21,106 28,93 7,83 19,74 4,57 19,54 13,32 28,35 32,13 44,23 58,4 64,18 84,8 84,23 107,22 100,35 121,45 109,54" -fill none -stroke '#00000080' -strokewidth 5 -draw "circle 64,64 64,50" "${strip[@]}" "$out/Saw.png"
