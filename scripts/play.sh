#!/usr/bin/env bash
# Builds the game and plays it from its game folder. Until the game has a
# screen this is a whole game between two computer-planned gods, printed turn
# by turn (arguments go to tarvo-autoplay: --scenario FILE --seed N --games N
# --trace).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
cd "$root/build/game"
exec "$root/build/game/tarvo-autoplay" "$@"
