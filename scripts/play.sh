#!/usr/bin/env bash
# Builds the game in release mode and plays it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHEXSTACK_TESTS=OFF -DHEXSTACK_BENCH=OFF >/dev/null
cmake --build build/release --target hexstack
exec build/release/hexstack "$@"
