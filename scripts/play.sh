#!/usr/bin/env bash
# Builds the release game and starts it; without a display it runs headless for a short scripted look.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j"$(nproc)"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: running headless for 10 seconds (screenshot in build/release/bowline.png)."
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
        build/release/app/bowline --headless --seconds 10 --screenshot build/release/bowline.png "$@"
else
    build/release/app/bowline "$@"
fi
