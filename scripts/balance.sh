#!/usr/bin/env bash
# Builds the balance tool in release mode and plays 20 seeds of every campaign level and For The
# Living with the simulated new player and the still player, headless, a few seeds per process.
# The rows go to build/release/balance.csv, the table to the screen.
#   HK_BALANCE_SEEDS (20) seeds, HK_BALANCE_JOBS (5) processes at once, extra arguments to the tool.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${HK_BALANCE_SEEDS:-20}
jobs=${HK_BALANCE_JOBS:-5}
if [[ -z "${HK_BALANCE_NO_BUILD:-}" ]]; then
  bash scripts/deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release --target hkplaysim
fi
out=build/release/balance
rm -rf "$out" && mkdir -p "$out"
per=$(( (seeds + jobs - 1) / jobs ))
for ((first = 1; first <= seeds; first += per)); do
  count=$(( first + per - 1 > seeds ? seeds - first + 1 : per ))
  SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1 \
    build/release/hkplaysim --first-seed "$first" --seeds "$count" "$@" >"$out/rows-$first.csv" 2>"$out/log-$first.txt" &
done
wait
cat "$out"/rows-*.csv >build/release/balance.csv
build/release/hkplaysim --table <build/release/balance.csv
