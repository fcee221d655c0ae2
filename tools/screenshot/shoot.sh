#!/usr/bin/env bash
# Screenshots of the game's screens on the real backend under Xvfb:
#   tools/screenshot/shoot.sh [BUILD] [NAME...]
# runs tools/screenshot/screens/NAME.script (every script when no NAME is
# given) and leaves the PNG files it shoots in BUILD/screenshots (BUILD:
# default build). A script's "program" line names what it runs: "tarvo
# [ARGS]" is the game, "screenshot PAGE" the skin sheet; both start in the
# game folder with TARVO_INPUT_SCRIPT naming the script (the commands are
# in engine/graphics/ZEVInputScript.h). A screen whose program fails, or
# that ends without its shots, fails the run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
out="$build/screenshots"
mkdir -p "$out"
names=("$@")
if ((${#names[@]} == 0)); then
  for s in "$here"/screens/*.script; do names+=("$(basename "$s" .script)"); done
fi
if [ -z "${TARVO_IN_XVFB:-}" ]; then
  export TARVO_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "${names[@]}"
fi
failed=0
for name in "${names[@]}"; do
  script="$here/screens/$name.script"
  [ -f "$script" ] || { echo "shoot.sh: no screen $name"; failed=1; continue; }
  read -r -a program < <(sed -n 's/^program[[:space:]]\+//p' "$script" | head -1)
  case "${program[0]:-}" in
    tarvo) exe="$build/game/tarvo" ;;
    screenshot) exe="$build/tools/screenshot/screenshot" ;;
    *) echo "shoot.sh: $name: the script names no program (program tarvo|screenshot ...)"; failed=1; continue ;;
  esac
  shots=$(sed -n 's/^shot[[:space:]]\+\([^[:space:]#]*\).*/\1/p' "$script")
  for f in $shots; do rm -f "$out/$f"; done
  if ! (cd "$build/game" && SDL_AUDIODRIVER=dummy TARVO_INPUT_SCRIPT="$script" TARVO_SHOT_DIR="$out" \
        timeout 120 "$exe" "${program[@]:1}" > "$out/$name.log" 2>&1); then
    echo "shoot.sh: $name failed:"; tail -5 "$out/$name.log"; failed=1; continue
  fi
  for f in $shots; do
    if [ -s "$out/$f" ]; then echo "shoot.sh: $out/$f"; else echo "shoot.sh: $name did not write $f"; failed=1; fi
  done
done
exit $failed
