#!/usr/bin/env bash
# Installs what is missing, builds the game's Debian package in build/package and prints
# its path; `sudo apt install ./build/package/milfarne_<version>_amd64.deb` installs it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_packages.sh package
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_TESTS=OFF \
      -DGAME_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/package -j"$(nproc)"
cd build/package
cpack >/dev/null
ls "$PWD"/milfarne_*_amd64.deb
