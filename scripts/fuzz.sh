#!/usr/bin/env bash
# Builds the parser fuzz target with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs it for a bounded time, seconds as
# the first argument (default 60), from the corpus in tests/db/corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${TARVO_FUZZ_DIR:-$root/build-fuzz}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DTARVO_FUZZ=ON -DTARVO_SANITIZE=ON \
  -DTARVO_BENCH=OFF -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${TARVO_JOBS:-$(nproc)}" --target zdbfuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/tests/db/corpus/* "$work"/
"$build/tools/zdbfuzz/zdbfuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 "$work"
