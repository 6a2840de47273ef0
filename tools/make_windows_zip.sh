#!/usr/bin/env bash
# Makes the zip for Windows players from this checkout, and prints its path:
# milfarne-VERSION-windows-x64.zip in the build folder (build/windows unless named).
# It installs what is missing (the MinGW-w64 cross compiler among it), builds the
# libraries from Debian's sources once (packaging/windows/build_libraries.sh keeps them
# in ~/.cache/milfarne), and cross-builds the game against them. With GAME_BUILD_TESTS=ON
# in the environment, the tests that run under Wine are built too.
#   tools/make_windows_zip.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/windows}
tools/install_packages.sh windows
libraries=$(packaging/windows/build_libraries.sh | tail -n 1)
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DGAME_WINDOWS_LIBRARIES="$libraries" -DCMAKE_BUILD_TYPE=Release \
    -DGAME_BUILD_TESTS="${GAME_BUILD_TESTS:-OFF}" -DGAME_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
ls "$(cd "$build" && pwd)"/milfarne-*-windows-x64.zip
