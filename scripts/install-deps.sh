#!/usr/bin/env bash
# Installs the Debian packages Bowline builds and tests with, when any are missing.
set -euo pipefail
packages=(
    build-essential cmake pkg-config clang libclang-rt-14-dev
    libsdl2-dev libbullet-dev libglm-dev libpugixml-dev nlohmann-json3-dev
    libepoxy-dev libfreetype-dev fonts-dejavu-core libstb-dev
    libcurl4-openssl-dev libenet-dev
    libcpp-httplib-dev libssl-dev libsqlite3-dev libpqxx-dev libsodium-dev postgresql openssl
    libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
    libgtest-dev libgmock-dev libbenchmark-dev
    ninja-build lld ccache
    xvfb openbox libx11-dev x11-utils
    emscripten chromium dpkg-dev
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js and npm may come from another source than Debian's (a Node.js that bundles its own npm conflicts
# with Debian's npm package): what counts is that the commands are there.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "These packages are missing and installing them needs root (sudo is not installed):" >&2
            echo "  ${missing[*]}" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    # env, because sudo does not pass the caller's environment on.
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
