#!/usr/bin/env bash
# The shipped example's result document as the renderer lays it out: every
# glyph inside the text area, no page ending with a heading, nothing
# unreadable; its PDF small (one pattern per contour plot), titled with the
# document's contents entry and with an outline.
#   uvd_example_check.sh STAIRS UVD-RENDER SOURCE-DIR
set -euo pipefail
stairs=$1 render=$2 root=$3
. "$root/tests/support/run_example.sh"
run_example "$stairs" "$root"
[ -f "$doc" ] && [ -f "$pdf" ] || { echo "no document or no PDF"; exit 1; }
"$render" "$doc" "$work/check.pdf" --check
size=$(stat -c %s "$pdf")
echo "PDF: $size bytes"
[ "$size" -lt 3000000 ] || { echo "PDF of $size bytes"; exit 1; }
pdfinfo "$pdf" | grep -q '^Title: *POS\. 12A: Treppe Haus Nord' || { pdfinfo "$pdf"; exit 1; }
outline=$(pdftohtml -xml -i -stdout "$pdf" | sed -n '/<outline>/,/<\/outline>/p' | grep -c '<item' || true)
echo "outline: $outline entries"
[ "$outline" -ge 10 ] || exit 1
