#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from this folder, which holds
# the pictures in 画像/.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_packages.sh play
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_TESTS=OFF \
      -DGAME_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target milfarne -j"$(nproc)"
exec build/release/milfarne
