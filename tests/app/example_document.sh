#!/usr/bin/env bash
# Designs the shipped example with the program given, renders its document
# and compares the document's text (pdftotext) with the stored text.
# With STAIRS_UPDATE_GOLDEN=1 the stored text is written anew.
# Exit 77 (skipped) without pdftotext.
set -euo pipefail
program=$1 root=$2 golden=$3
command -v pdftotext > /dev/null || { echo "pdftotext missing"; exit 77; }
. "$root/tests/support/run_example.sh"
run_example "$program" "$root"
[ -f "$pdf" ] || { echo "no document rendered"; exit 1; }
pdftotext "$pdf" "$work/document.txt"
if [ -n "${STAIRS_UPDATE_GOLDEN:-}" ]; then
  cp "$work/document.txt" "$golden"
  echo "stored $golden"
  exit 0
fi
[ -f "$golden" ] || { echo "no stored text $golden (STAIRS_UPDATE_GOLDEN=1 stores it)"; exit 1; }
if ! diff -u "$golden" "$work/document.txt" > "$work/diff.txt"; then
  echo "the example's document text changed:"; head -60 "$work/diff.txt"; exit 1
fi
echo "document text unchanged ($(wc -l < "$golden") lines)"
