#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for a bounded time, seconds as
# the first argument (default 60): the definition-language parser from the
# corpus in tests/db/corpus, the BMP reader from the game's own bitmaps.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${TARVO_FUZZ_DIR:-$root/build-fuzz}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DTARVO_FUZZ=ON -DTARVO_SANITIZE=ON \
  -DTARVO_BENCH=OFF -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${TARVO_JOBS:-$(nproc)}" --target zdbfuzz fuzz_bitmap
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one target from a copy of its seed files; a crash or leak fails the run.
run_target() {
  local target=$1 corpus=$2
  shift 2
  echo "fuzzing $target for ${seconds}s"
  "$target" -max_total_time="$seconds" -timeout=10 "$@" "$work/$corpus" 2>"$work/$corpus.log" ||
    { tail -60 "$work/$corpus.log"; echo "fuzz: $target found a fault"; return 1; }
  tail -1 "$work/$corpus.log"
}

mkdir -p "$work/zdb" "$work/bmp"
cp "$root"/tests/db/corpus/* "$work/zdb/"
run_target "$build/tools/zdbfuzz/zdbfuzz" zdb -max_len=4096
find "$root/build/game" -name '*.bmp' -size -256k -exec cp {} "$work/bmp/" \; 2>/dev/null || true
run_target "$build/tools/fuzzbitmap/fuzz_bitmap" bmp -max_len=300000
