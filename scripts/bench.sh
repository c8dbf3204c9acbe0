#!/usr/bin/env bash
# Builds the benchmark programs in release mode and runs each one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset bench
cmake --build --preset bench
cd build/bench/run
for b in ../bench/bench_*; do
  [[ -x "$b" ]] || continue
  echo "== $(basename "$b")"
  if [[ -z "${DISPLAY:-}" ]]; then xvfb-run -a -s "-screen 0 1024x768x24" "$b"; else "$b"; fi
done
