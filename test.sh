#!/usr/bin/env bash
# Installs what is missing, builds everything (the Release build players and packagers
# make, its warnings errors) and runs every test; then builds the game
# and its tests again with AddressSanitizer and UndefinedBehaviorSanitizer, in a build
# folder of its own, and runs the tests there too. Any sanitizer report fails the run.
# The window tests start displays of their own (Xvfb). Then the picture decoder is
# fuzzed with clang's libFuzzer for a minute. Last, it cross-builds the game for Windows
# with its tests in build/windows, makes the zip for players there, and runs those tests
# and the game from the zip under Wine.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_packages.sh test
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/test -j"$(nproc)"
ctest --test-dir build/test --output-on-failure --timeout 600 -j"$(nproc)"

tests/sanitizer/run_sanitized.sh build/sanitize

# The picture decoder under clang's libFuzzer, for a minute.
tests/fuzz/run_libfuzzer.sh build/fuzz 60

GAME_BUILD_TESTS=ON tools/make_windows_zip.sh build/windows
ctest --test-dir build/windows --output-on-failure --timeout 600 -j"$(nproc)"
