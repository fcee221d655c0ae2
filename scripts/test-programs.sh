#!/usr/bin/env bash
# Runs each test program of a built folder (default: build) whole, once, in
# one process, as ctest does not: a test that depends on what another left
# behind in the process (data base trees, a singleton, the log) fails here.
# Prints the failed tests of each failing program; its output stays in
# tests/<program>.whole.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$build"
fi
cd "$build/tests"
mapfile -t env < test-env.txt
failed=0
for program in ./*_tests; do
  log=${program#./}.whole.log
  if ! env "${env[@]}" "$program" > "$log" 2>&1; then
    echo "${program#./}: failed when run whole (log: $build/tests/$log)"
    grep -a '^\[  FAILED  \] .*(' "$log" || tail -5 "$log"
    failed=1
  fi
done
exit $failed
