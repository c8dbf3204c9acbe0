#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, makes the run directory
# and runs every test. Without a display the GL tests run under Xvfb; the end-to-end tests start
# X servers of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset asan
cmake --build --preset asan
# The readers of untrusted files are fuzzed for a bounded time before the test suite runs.
bash scripts/fuzz.sh
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" ctest --preset asan
fi
exec ctest --preset asan
