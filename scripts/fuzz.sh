#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs them side by side, each for the
# seconds given as the first argument (default 300): the definition-language
# parser (against the former parser, the writer and the cache's name check)
# from the corpus in tests/db/corpus, the BMP reader from the game's own
# bitmaps. An input that breaks a check fails the run with libFuzzer's
# report, which shows its bytes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
build=${TARVO_FUZZ_DIR:-$root/build-fuzz}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DTARVO_FUZZ=ON -DTARVO_SANITIZE=ON \
  -DTARVO_BENCH=OFF -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${TARVO_JOBS:-$(nproc)}" --target zdbfuzz fuzz_bitmap
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one target from a copy of its seed files; a crash or leak fails it.
run_target() {
  local target=$1 corpus=$2
  shift 2
  mkdir -p "$work/$corpus-found"
  if "$target" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$work/$corpus-found/" "$@" "$work/$corpus" \
    >"$work/$corpus.log" 2>&1; then
    echo "fuzzed $(basename "$target") for ${seconds}s: $(tail -1 "$work/$corpus.log")"
  else
    tail -60 "$work/$corpus.log"
    echo "fuzz: $(basename "$target") found a fault"
    return 1
  fi
}

mkdir -p "$work/zdb" "$work/bmp"
cp "$root"/tests/db/corpus/* "$work/zdb/"
find "$root/build/game" -name '*.bmp' -size -256k -exec cp {} "$work/bmp/" \; 2>/dev/null || true
echo "fuzzing the parser and the BMP reader for ${seconds}s, side by side"
run_target "$build/tools/zdbfuzz/zdbfuzz" zdb -max_len=4096 &
parser=$!
run_target "$build/tools/fuzzbitmap/fuzz_bitmap" bmp -max_len=300000 &
bitmap=$!
status=0
wait "$parser" || status=1
wait "$bitmap" || status=1
exit "$status"
