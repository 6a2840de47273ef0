#!/usr/bin/env bash
# Runs every benchmark on a display of its own with the software renderer (the window
# figures with Xvfb's default renderer as well) and prints the figures.
# Usage: run_benchmarks.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
repo=$(cd "$(dirname "$0")/.." && pwd)
export SDL_RENDER_DRIVER=software BENCH_WORK_FOLDER=$repo
export XDG_RUNTIME_DIR=$(mktemp -d)
"$repo/tests/with_xvfb.sh" "$build/bench/text_draw_bench"
"$build/bench/screens_bench_null_kit"
"$repo/tests/with_xvfb.sh" "$build/bench/screens_bench_sdl_kit"
"$repo/tests/with_xvfb.sh" "$repo/bench/window_figures.sh" "$build" 10
