#!/usr/bin/env bash
# Whole computer games of two builds side by side: for each shipped scenario,
# N interleaved pairs (default 9) of "tarvo-autoplay ARGS" run from game
# folder A and from game folder B (each folder holds its own program), the
# order within a pair alternating. Prints, per scenario, the median and the
# range of the ratios of A's processor seconds to B's (above 1: B is
# faster), and fails when the two print different games: the same seed must
# give the same turns and state hashes, byte for byte.
#
#   bench/pairs.sh [--pairs N] [--other-hash] A B [ARGS...]     (ARGS default: --games 50 --seed 1)
#   bench/pairs.sh [--pairs N] --no-pools A [ARGS...]
#
# --no-pools compares game folder A with a copy of it whose configuration has
# no memory pools. --other-hash compares the games without their state
# hashes, for two builds that compute the hash differently.
set -euo pipefail
pairs=9
nopools=0
otherhash=0
while [[ $# -gt 0 ]]; do
  case $1 in
    --pairs) pairs=$2; shift 2 ;;
    --no-pools) nopools=1; shift ;;
    --other-hash) otherhash=1; shift ;;
    *) break ;;
  esac
done
[[ $# -ge 1 ]] || { sed -n '2,17p' "$0"; exit 2; }
a=$(cd "$1" && pwd)
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ $nopools == 1 ]]; then
  b=$work/nopools
  mkdir "$b"
  for entry in "$a"/*; do [[ $(basename "$entry") == syscfg.cfg ]] || ln -s "$entry" "$b/"; done
  cp "$a/syscfg.cfg" "$b/syscfg.cfg"
  # The pool table: 32 entries of 8 bytes from byte 88 of the 348.
  dd if=/dev/zero of="$b/syscfg.cfg" bs=1 seek=88 count=256 conv=notrunc status=none
else
  [[ $# -ge 1 ]] || { echo "pairs.sh: two game folders or --no-pools and one" >&2; exit 2; }
  b=$(cd "$1" && pwd)
  shift
fi
args=("$@")
[[ ${#args[@]} -gt 0 ]] || args=(--games 50 --seed 1)
# Scenarios are named inside each game folder.
cd "$work"

# Processor seconds (user + system) of one run; its output goes to $2.
run() {
  local dir=$1 out=$2 scenario=$3
  TIMEFORMAT='%U %S'
  local t
  t=$( { time TARVO_GAME_DIR=$dir "$dir/tarvo-autoplay" --scenario "$scenario" "${args[@]}" >"$out" 2>&1; } 2>&1 )
  if [[ $otherhash == 1 ]]; then sed -i 's/hash [0-9a-f]*/hash/' "$out"; fi
  awk '{ print $1 + $2 }' <<<"$t"
}

status=0
for scenario in "$a"/SCENARIO/sce_*.zdb; do
  name=$(basename "$scenario")
  ratios=()
  for ((i = 0; i < pairs; i++)); do
    if ((i % 2 == 0)); then
      ta=$(run "$a" "$work/a.txt" "SCENARIO/$name"); tb=$(run "$b" "$work/b.txt" "SCENARIO/$name")
    else
      tb=$(run "$b" "$work/b.txt" "SCENARIO/$name"); ta=$(run "$a" "$work/a.txt" "SCENARIO/$name")
    fi
    if ! cmp -s "$work/a.txt" "$work/b.txt"; then
      echo "$name: the two builds played different games:" >&2
      diff "$work/a.txt" "$work/b.txt" | head -5 >&2
      status=1
      break
    fi
    ratios+=("$(awk -v x="$ta" -v y="$tb" 'BEGIN { printf "%.3f", x / y }')")
  done
  [[ ${#ratios[@]} -eq $pairs ]] || continue
  printf '%s\n' "${ratios[@]}" | sort -n | awk -v name="$name" '
    { r[NR] = $1 }
    END { printf "%s: A/B median %.2f (range %.2f..%.2f over %d pairs)\n", name, r[int((NR + 1) / 2)], r[1], r[NR], NR }'
done
exit $status
