#!/usr/bin/env bash
# Draws the program's icon, resources/zelvora.png (64 x 64): a blue square with a cyan rising bar chart on a base
# line and a yellow coin above the bars; and from it the desktop's icons of 48, 128 and 256 pixels in desktop/icons/
# (the larger ones with each pixel enlarged, so they stay sharp). Needs ImageMagick (scripts/setup.sh installs it).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$ROOT/resources/zelvora.png}"

convert -size 64x64 xc:'#0000FF' \
    -fill '#000080' -draw 'rectangle 0,0 63,1' -draw 'rectangle 0,62 63,63' \
    -draw 'rectangle 0,0 1,63' -draw 'rectangle 62,0 63,63' \
    -fill '#00FFFF' -stroke '#004080' -strokewidth 1 \
    -draw 'rectangle 8,42 17,54' \
    -draw 'rectangle 21,34 30,54' \
    -draw 'rectangle 34,25 43,54' \
    -draw 'rectangle 47,15 56,54' \
    -stroke none -fill '#FFFFFF' -draw 'rectangle 6,55 58,57' \
    -fill '#FFFF00' -stroke '#B08000' -strokewidth 2 -draw 'circle 19,17 19,7' \
    -fill none -stroke '#C89600' -strokewidth 1 -draw 'circle 19,17 19,11' \
    -stroke none -fill '#B08000' -draw 'rectangle 18,13 20,21' \
    -strip -define png:color-type=2 "PNG24:$out"

icons="$ROOT/desktop/icons"
mkdir -p "$icons"
convert "$out" -resize 48x48 -strip "PNG24:$icons/48.png"
convert "$out" -filter point -resize 128x128 -strip "PNG24:$icons/128.png"
convert "$out" -filter point -resize 256x256 -strip "PNG24:$icons/256.png"
