#!/usr/bin/env bash
# Runs every benchmark of the build once with a minimal run time, started
# from a temporary folder; fails when one fails or reports an error.
#   scripts/bench-once.sh [BUILD]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
bench_tmp=$(mktemp -d)
trap 'rm -rf "$bench_tmp"' EXIT
for bench in "$build"/bench/bench_*; do
  [ -f "$bench" ] && [ -x "$bench" ] || continue
  if ! out=$(cd "$bench_tmp" && "$bench" --benchmark_min_time=0.001 2>&1) || grep -q "ERROR OCCURRED" <<<"$out"; then
    printf '%s\n%s failed\n' "$out" "$bench" >&2
    exit 1
  fi
done
