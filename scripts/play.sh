#!/usr/bin/env bash
# Builds the game and its content in release mode and starts it from its run directory.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release
cmake --build --preset release
cd build/release/run
exec ./HollowKeep
