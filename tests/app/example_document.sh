#!/usr/bin/env bash
# Designs the shipped example with the program given, renders its document
# and compares the document's text (pdftotext) with the stored text.
# With STAIRS_UPDATE_GOLDEN=1 the stored text is written anew.
# Exit 77 (skipped) without pdftotext.
set -euo pipefail
program=$1 root=$2 golden=$3
command -v pdftotext > /dev/null || { echo "pdftotext missing"; exit 77; }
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
"$program" "$work/position/TRP1" 46 1 1 > "$work/console.txt" 2>&1
rc=$?
set -e
if [ $rc -gt 1 ]; then
  echo "stairs ended with code $rc"; tail -20 "$work/console.txt"; exit 1
fi
pdf="$work/out/TRP1_01.pdf"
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
