#!/usr/bin/env bash
# Fails when a source in engine/, game/ or tools/ includes a system or SDL
# header: the platform layer (platform/) is the one place that does, and
# wraps them. Those sources may include the C++ standard library (<name>,
# no ".h", no folder), the project's headers ("engine/...", "game/...",
# "platform/...", "tools/...") and, in tools/, a header beside the source.
# Tests and benchmarks may include what they like.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
faults=0
while IFS=: read -r file line text; do
  name=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*//' <<<"$text")
  case "$name" in
    \<*\>)
      header=${name:1:${#name}-2}
      [[ "$header" =~ ^[a-z_]+$ ]] && continue
      ;;
    \"*\")
      header=${name:1:${#name}-2}
      [[ "$header" =~ ^(engine|game|platform|tools)/ ]] && [ -f "$header" ] && continue
      [[ "$header" != */* && "$file" == tools/* && -f "$(dirname "$file")/$header" ]] && continue
      ;;
  esac
  echo "$file:$line: includes $name; only platform/ includes system or SDL headers"
  faults=$((faults + 1))
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' engine game tools --include='*.cpp' --include='*.h')
[ "$faults" -eq 0 ] || { echo "check-includes: $faults include(s) outside the platform layer"; exit 1; }
