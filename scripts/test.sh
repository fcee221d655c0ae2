#!/usr/bin/env bash
# Builds everything and runs every test. Tests run on the headless backend;
# the few that need a real display get one from Xvfb when none is set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build=${TARVO_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" "$build" "$@"
cd "$build"
run=(ctest --output-on-failure -j "${TARVO_JOBS:-$(nproc)}" --timeout 300 ${TARVO_CTEST_ARGS:-})
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
else
  "${run[@]}"
fi
