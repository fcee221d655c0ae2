#!/usr/bin/env bash
# Builds the game and opens its title screen, run from its game folder
# (arguments go to the program). A game between two computer players without
# a screen is build/game/tarvo-autoplay (see the README).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
cd "$root/build/game"
exec "$root/build/game/tarvo" "$@"
