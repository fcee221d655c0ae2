#!/usr/bin/env bash
# Configures and builds into the given folder (default: build) with extra
# CMake arguments after it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build" -j "${TARVO_JOBS:-$(nproc)}"
