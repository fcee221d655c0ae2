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
# One voice as one sox chain of timed notes: OUT KIND BEAT GAIN ITEM...
# An ITEM is NOTE:BEATS; NOTE is a note name, "-" a rest, or notes joined by
# "+" (a chord of three: a pad voice takes three notes at every item).
voice() {
  local out=$1 kind=$2 beat=$3 gain=$4
  shift 4
  local chain=() channels=1
  [[ $kind == pad ]] && channels=3
  for item in "$@"; do
    local notes=${item%%:*} beats=${item##*:}
    local dur
    dur=$(awk -v b="$beat" -v n="$beats" 'BEGIN { printf "%.4f", b * n }')
    local tones=()
    if [[ $notes == - ]]; then
      for ((c = 0; c < channels; ++c)); do tones+=(sine 0); done
      chain+=(synth "$dur" "${tones[@]}" vol 0 :)
      continue
    fi
    IFS=+ read -ra parts <<<"$notes"
    case $kind in
      pad)
        for n in "${parts[@]}"; do tones+=(sine "$n"); done
        local rise fall
        rise=$(awk -v d="$dur" 'BEGIN { printf "%.4f", d * 0.3 }')
        fall=$(awk -v d="$dur" 'BEGIN { printf "%.4f", d * 0.4 }')
        chain+=(synth "$dur" "${tones[@]}" fade q "$rise" "$dur" "$fall" :)
        ;;
      *)
        chain+=(synth "$dur" "$kind" "${parts[0]}" :)
        ;;
    esac
  done
  unset 'chain[${#chain[@]}-1]'
  sox -n -r 44100 -b 16 -c $channels "$tmp/$out.raw.wav" "${chain[@]}"
  if ((channels > 1)); then
    sox "$tmp/$out.raw.wav" "$tmp/$out.wav" remix 1-3 gain "$gain"
  else
    sox "$tmp/$out.raw.wav" "$tmp/$out.wav" gain "$gain"
  fi
}

# A track: melody, chords and bass mixed, a little room and a fade at both ends.
mix() {
  local out=$1
  sox -m "$tmp/melody.wav" "$tmp/pad.wav" "$tmp/bass.wav" "$tmp/$out.mixed.wav"
  sox "$tmp/$out.mixed.wav" "$tmp/$out.wav" channels 2 lowpass 6000 reverb 40 50 60 fade t 1.5 -0 4 norm -4
}

# Three tracks that the game plays in random order, each one and a half
# minutes or so: a plucked melody over soft chords and a plucked bass.
beat() { awk -v bpm="$1" 'BEGIN { printf "%.5f", 60 / bpm }'; }
# OUT BEAT: the items of the arrays melody, chords and bass, each played
# twice, mixed and encoded.
track() {
  local out=$1 b=$2
  voice melody pluck "$b" -4 "${melody[@]}" "${melody[@]}" -:4
  voice pad pad "$b" -16 "${chords[@]}" "${chords[@]}" -:4
  voice bass pluck "$b" -8 "${bass[@]}" "${bass[@]}" -:4
  mix "$out"
  lame --quiet -b 128 "$tmp/$out.wav" "$sound/$out.mp3"
}

# A minor at 84 beats a minute: Am F C G.
melody=(E4:1 A4:1 C5:1 B4:1 A4:2 E4:2 F4:1 A4:1 C5:1 D5:1 C5:2 A4:2 E4:1 G4:1 C5:1 E5:1 D5:2 C5:2
        B4:1 G4:1 D5:1 B4:1 G4:4
        A4:1 C5:1 E5:2 D5:1 C5:1 A4:2 F4:1 A4:1 C5:2 G4:1 A4:1 F4:2 G4:1 C5:1 E5:2 D5:1 C5:1 G4:2
        B4:1 D5:1 G5:2 D5:2 B4:2)
chords=(A3+C4+E4:8 F3+A3+C4:8 C4+E4+G4:8 G3+B3+D4:8 A3+C4+E4:8 F3+A3+C4:8 C4+E4+G4:8 G3+B3+D4:8)
bass=(A2:2 E2:2 A2:2 E2:2 F2:2 C3:2 F2:2 C3:2 C3:2 G2:2 C3:2 G2:2 G2:2 D3:2 G2:2 D3:2
      A2:2 E2:2 A2:2 E2:2 F2:2 C3:2 F2:2 C3:2 C3:2 G2:2 C3:2 G2:2 G2:2 D3:2 G2:2 D3:2)
track BGM_01 "$(beat 84)"

# D major at 72 beats a minute: D G Bm A.
melody=(F#4:2 A4:1 D5:1 C#5:2 A4:2 B4:2 D5:1 B4:1 G4:4 F#4:1 B4:1 D5:2 C#5:1 B4:1 F#4:2
        E4:1 A4:1 C#5:1 E5:1 A4:4
        D5:2 F#5:1 E5:1 D5:2 A4:2 G4:1 B4:1 D5:2 B4:2 G4:2 F#4:2 B4:1 D5:1 F#5:2 E5:2
        C#5:1 A4:1 E4:1 C#5:1 D5:4)
chords=(D4+F#4+A4:8 G3+B3+D4:8 B3+D4+F#4:8 A3+C#4+E4:8 D4+F#4+A4:8 G3+B3+D4:8 B3+D4+F#4:8 A3+C#4+E4:8)
bass=(D3:4 A2:4 G2:4 D3:4 B2:4 F#2:4 A2:4 E2:4 D3:4 A2:4 G2:4 D3:4 B2:4 F#2:4 A2:4 D3:4)
track BGM_02 "$(beat 72)"

# E minor at 96 beats a minute: Em C G D.
melody=(B4:1 E5:1 G5:1 F#5:1 E5:1 B4:1 G4:2 C5:1 E5:1 G5:2 E5:1 C5:1 G4:2 B4:1 D5:1 G5:1 D5:1
        B4:1 G4:1 D4:2 F#4:1 A4:1 D5:1 A4:1 F#4:4
        E4:1 G4:1 B4:2 A4:1 G4:1 E4:2 C5:2 B4:1 A4:1 G4:2 E4:2 D4:1 G4:1 B4:2 D5:1 B4:1 G4:2
        A4:1 F#4:1 D4:2 E4:4)
chords=(E3+G3+B3:8 C4+E4+G4:8 G3+B3+D4:8 D4+F#4+A4:8 E3+G3+B3:8 C4+E4+G4:8 G3+B3+D4:8 D4+F#4+A4:8)
bass=(E2:1 E3:1 B2:1 E3:1 E2:1 E3:1 B2:1 E3:1 C3:1 G2:1 C3:1 G2:1 C3:1 G2:1 C3:1 G2:1
      G2:1 D3:1 G2:1 D3:1 G2:1 D3:1 G2:1 D3:1 D3:1 A2:1 D3:1 A2:1 D3:1 A2:1 D3:1 A2:1
      E2:1 E3:1 B2:1 E3:1 E2:1 E3:1 B2:1 E3:1 C3:1 G2:1 C3:1 G2:1 C3:1 G2:1 C3:1 G2:1
      G2:1 D3:1 G2:1 D3:1 G2:1 D3:1 G2:1 D3:1 D3:1 A2:1 D3:1 A2:1 E2:4)
track BGM_03 "$(beat 96)"

# The tests' short track.
melody=(C5:1 E5:1 G5:1 C6:1)
voice short pluck 0.25 -6 "${melody[@]}"
lame --quiet -b 96 "$tmp/short.wav" "$test/short.mp3"
