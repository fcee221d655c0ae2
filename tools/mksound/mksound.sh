#!/usr/bin/env bash
# Makes the game's sound effects and music tracks, and the short track the
# tests play to its end, with sox and lame. Usage: mksound.sh SOUND_DIR TEST_DIR
set -euo pipefail
sound=$1
test=$2
mkdir -p "$sound" "$test"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
effect() { sox -n -r 44100 -b 16 -c 2 "$sound/$1" synth "${@:2}"; }
effect se_click.wav 0.04 sine 1800 fade q 0 0.04 0.03 gain -6
effect se_plan.wav 0.4 sine 660 sine 990 remix 1,2 1,2 fade 0 0.4 0.3 gain -10
effect se_move.wav 0.2 square 440:520 fade 0 0.2 0.12 gain -16
effect se_close.wav 0.08 sine 600:300 fade 0 0.08 0.05 gain -8
# A track is a row of plucked notes: NAME SECONDS_PER_NOTE NOTE...
track() {
  local out=$1 step=$2
  shift 2
  local chain=()
  for note in "$@"; do chain+=(synth "$step" pluck "$note" :); done
  unset 'chain[${#chain[@]}-1]'
  sox -n -r 44100 -b 16 -c 2 "$tmp/$out.wav" "${chain[@]}"
  sox "$tmp/$out.wav" "$tmp/$out.joined.wav" gain -6
  lame --quiet -b 96 "$tmp/$out.joined.wav" "$tmp/$out.mp3"
}
track BGM_01 0.4 A3 C4 E4 A4 G4 E4 C4 D4 E4 G4 A4 E4 D4 C4 B3 A3
cp "$tmp/BGM_01.mp3" "$sound/BGM_01.mp3"
track BGM_02 0.5 D4 F4 A4 D5 C5 A4 F4 G4 A4 C5 D5 A4 G4 F4 E4 D4
cp "$tmp/BGM_02.mp3" "$sound/BGM_02.mp3"
track short 0.25 C5 E5 G5 C6
cp "$tmp/short.mp3" "$test/short.mp3"
