#!/usr/bin/env bash
# Builds the game and runs what it can do so far: the engine's data-only
# start-up (run mode 0) in a scratch folder, then shows the system log.
# Arguments are passed to the program as its command line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
play="$root/build/play"
mkdir -p "$play"
"$root/build/tools/mksyscfg/mksyscfg" "$play/syscfg.cfg" --run-mode 0
cd "$play"
status=0
"$root/build/game/tarvo" "$@" || status=$?
iconv -f CP932 -t UTF-8 syslog.log || true
exit "$status"
