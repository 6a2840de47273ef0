#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. The window tests
# start displays of their own (Xvfb).
set -euo pipefail
cd "$(dirname "$0")"
tools/install_packages.sh test
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j"$(nproc)"
ctest --test-dir build/test --output-on-failure -j"$(nproc)"
