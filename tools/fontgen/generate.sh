#!/bin/sh
# Rebuilds host/src/fontdata.cpp from the installed DejaVu fonts
# (Debian: fonts-dejavu-core, libfreetype-dev). Run from anywhere; the
# normal build uses the committed result and never runs this.
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O1 -I"$root/src" $(pkg-config --cflags freetype2) \
  "$here/fontgen.cpp" "$root/src/common/text/cp850.cpp" \
  $(pkg-config --libs freetype2) -o "$tmp/fontgen"
"$tmp/fontgen" "${DEJAVU_DIR:-/usr/share/fonts/truetype/dejavu}" "$root/host/src/fontdata.cpp"
