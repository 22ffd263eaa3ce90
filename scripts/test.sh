#!/usr/bin/env bash
# Builds Bowline and runs every test (unit, scene and scenario tests), then the sanitizer build's tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cmake --preset dev
cmake --build --preset dev -j"$(nproc)"
ctest --preset dev
if [ "${BOWLINE_SKIP_SANITIZERS:-0}" != "1" ]; then
    cmake --preset asan
    cmake --build --preset asan -j"$(nproc)"
    ctest --preset asan
fi
