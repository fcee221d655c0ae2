#!/usr/bin/env bash
# Builds the game and runs it from its game folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
cd "$root/build/game" 2>/dev/null || cd "$root/build"
exec "$root/build/game/tarvo" "$@" 2>/dev/null || exec "$root/build/tarvo" "$@"
