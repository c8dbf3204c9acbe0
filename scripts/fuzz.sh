#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on its committed seed
# corpus (fuzz/corpus/<name>/, copied so the run never writes into the tree). A crash fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${HK_FUZZ_SECONDS:-20}
cmake --preset fuzz
cmake --build --preset fuzz
shopt -s nullglob
targets=(build/fuzz/fuzz/fuzz_*)
[[ ${#targets[@]} -eq 0 ]] && { echo "no fuzz targets"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for t in "${targets[@]}"; do
  name=$(basename "$t"); name=${name#fuzz_}
  mkdir -p "$work/$name"
  [[ -d fuzz/corpus/$name ]] && cp -r "fuzz/corpus/$name/." "$work/$name/"
  echo "== fuzz $name for ${seconds}s"
  mkdir -p build/fuzz/run
  (cd build/fuzz/run && "../fuzz/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=2048 \
     -artifact_prefix="$work/crash-$name-" "$work/$name" 2>"$work/$name.log") || {
    tail -n 40 "$work/$name.log"; echo "fuzz target $name failed"; exit 1; }
  tail -n 1 "$work/$name.log"
done
