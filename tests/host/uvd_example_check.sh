#!/usr/bin/env bash
# The shipped example's result document as the renderer lays it out: every
# glyph inside the text area, no page ending with a heading, nothing
# unreadable; its PDF small (one pattern per contour plot), titled with the
# document's contents entry and with an outline.
#   uvd_example_check.sh STAIRS UVD-RENDER SOURCE-DIR
set -euo pipefail
stairs=$1 render=$2 root=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/temp" "$work/user" "$work/out"
chmod 700 "$work/temp"
cp -r "$root/data/example" "$work/position"
export DATA="$root/data/install" EXEC="$root/data/exec" TEMP="$work/temp" DRAM="$work/user"
export HOST_OUT="$work/out" HOST_PRIVATE_DATA="$root/data/private"
export HOST_RESOURCES="$root/data/private:$root/data/install"
export HOST_MODE=headless HOST_SCRIPT="$root/data/example/run.script"
set +e
"$stairs" "$work/position/TRP1" 46 1 1 > "$work/stairs.log" 2>&1
rc=$?
set -e
[ $rc -le 1 ] || { echo "stairs ended with $rc"; cat "$work/stairs.log"; exit 1; }
doc="$work/position/TRP1_01.UVD"
pdf="$work/out/TRP1_01.pdf"
[ -f "$doc" ] && [ -f "$pdf" ] || { echo "no document or no PDF"; exit 1; }
"$render" "$doc" "$work/check.pdf" --check
size=$(stat -c %s "$pdf")
echo "PDF: $size bytes"
[ "$size" -lt 3000000 ] || { echo "PDF of $size bytes"; exit 1; }
pdfinfo "$pdf" | grep -q '^Title: *POS\. 12A: Treppe Haus Nord' || { pdfinfo "$pdf"; exit 1; }
outline=$(pdftohtml -xml -i -stdout "$pdf" | sed -n '/<outline>/,/<\/outline>/p' | grep -c '<item' || true)
echo "outline: $outline entries"
[ "$outline" -ge 10 ] || exit 1
