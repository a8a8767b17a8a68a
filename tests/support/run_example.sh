# Sourced by the example checks: designs the shipped example headless with
# the program given, as the desktop starts it, in a fresh work folder.
#   run_example PROGRAM ROOT
# Sets work (removed on exit), doc (the result document) and pdf (its
# rendering); ends the caller with 1 when the program ends abnormally.
run_example() {
  local program=$1 root=$2 rc
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/temp" "$work/user" "$work/out"
  chmod 700 "$work/temp"
  cp -r "$root/data/example" "$work/position"
  (
    export DATA="$root/data/install" EXEC="$root/data/exec" TEMP="$work/temp" DRAM="$work/user"
    export HOST_OUT="$work/out" HOST_PRIVATE_DATA="$root/data/private"
    export HOST_RESOURCES="$root/data/private:$root/data/install"
    export HOST_MODE=headless HOST_SCRIPT="$root/data/example/run.script"
    exec "$program" "$work/position/TRP1" 46 1 1
  ) > "$work/console.txt" 2>&1 && rc=0 || rc=$?
  if [ "$rc" -gt 1 ]; then
    echo "stairs ended with code $rc"; tail -20 "$work/console.txt"; exit 1
  fi
  doc="$work/position/TRP1_01.UVD"
  pdf="$work/out/TRP1_01.pdf"
}
