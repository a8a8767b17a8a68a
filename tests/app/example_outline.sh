#!/usr/bin/env bash
# Designs the shipped example with the program given and reads the outline
# of its rendered document (pdftohtml -xml): parts, under them the flights
# and landings, under those their checks; titles without padding blanks and
# no two entries of one level under the same parent with the same title.
# The PDF title carries no padding blanks either.
# Exit 77 (skipped) without pdftohtml.
set -euo pipefail
program=$1 root=$2
command -v pdftohtml > /dev/null || { echo "pdftohtml missing"; exit 77; }
command -v pdfinfo > /dev/null || { echo "pdfinfo missing"; exit 77; }
. "$root/tests/support/run_example.sh"
run_example "$program" "$root"
[ -f "$pdf" ] || { echo "no document rendered"; exit 1; }
pdftohtml -xml -i -stdout "$pdf" > "$work/document.xml" 2> /dev/null
# One line per entry: its depth, its parent's number and its title.
awk '
  /<outline>/ { depth++; parent[depth] = last; next }
  /<\/outline>/ { depth--; next }
  /<item / {
    t = $0; sub(/^.*<item[^>]*>/, "", t); sub(/<\/item>.*$/, "", t)
    n++; last = n
    print depth "\t" parent[depth] "\t" t
  }' "$work/document.xml" > "$work/outline.txt"
fail=0
expect() { if ! grep -q -P "$1" "$work/outline.txt"; then echo "no entry $2"; fail=1; fi; }
expect '^1\t\tStahlbetonbemessung$' 'Stahlbetonbemessung at the top level'
expect '^2\t[0-9]+\tEingabedaten$' 'Eingabedaten under the title'
expect '^1\t\tHinweise und Warnungen$' 'Hinweise und Warnungen at the top level'
expect '^2\t[0-9]+\tTreppenlauf 1 \(unten\)$' 'Treppenlauf 1 (unten) under a part'
expect '^2\t[0-9]+\tPodestplatte 2 \(Zwischenpodest\)$' 'Podestplatte 2 under a part'
expect '^3\t[0-9]+\tNachweis 3: Spannungsnachweis$' 'Nachweis 3 under a flight or landing'
[ "$(awk -F'\t' '$1 == 3' "$work/outline.txt" | wc -l)" -ge 20 ] || { echo "too few checks"; fail=1; }
if grep -q -P '\t( |[^\t]* $)' "$work/outline.txt"; then echo "padded titles:"; grep -P '\t( |[^\t]* $)' "$work/outline.txt"; fail=1; fi
dups=$(cut -f2,3 "$work/outline.txt" | sort | uniq -d)
if [ -n "$dups" ]; then echo "siblings sharing a title:"; echo "$dups"; fail=1; fi
title=$(pdfinfo "$pdf" | sed -n 's/^Title: *//p')
case "$title" in
  "POS. "*[!\ ]) ;;
  *) echo "PDF title \"$title\""; fail=1 ;;
esac
[ $fail -eq 0 ] || { cat "$work/outline.txt"; exit 1; }
echo "outline of $(wc -l < "$work/outline.txt") entries on $(cut -f1 "$work/outline.txt" | sort -u | wc -l) levels"
