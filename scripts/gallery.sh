#!/usr/bin/env bash
# Plays the real game under the X virtual framebuffer and saves its key screens as PNG files:
#   scripts/gallery.sh [folder]        (default: gallery/)
# The game is built in release mode first, unless HEXSTACK_BIN names a binary to use instead.
# Each screen is reached through a level table put into a temporary config folder and saved once
# the game's log and the picture show it; nothing waits a fixed time.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-gallery}
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
binary=${HEXSTACK_BIN:-}
if [[ -z "$binary" ]]; then
    bash scripts/install-deps.sh
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHEXSTACK_TESTS=OFF -DHEXSTACK_BENCH=OFF >/dev/null
    cmake --build build/release --target hexstack -j "${HEXSTACK_JOBS:-$(nproc)}"
    binary=build/release/hexstack
fi
exec xvfb-run -a -s "-screen 0 540x960x24" python3 tests/e2e/gallery.py "$binary" "$folder"
