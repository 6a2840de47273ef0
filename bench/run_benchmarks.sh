#!/usr/bin/env bash
# Runs every benchmark on a display of its own with the software renderer (the presents
# and the window figures through OpenGL as well) and prints the figures.
# Usage: run_benchmarks.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
repo=$(cd "$(dirname "$0")/.." && pwd)
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 BENCH_WORK_FOLDER=$repo
export XDG_RUNTIME_DIR=$(mktemp -d)
"$repo/tests/with_xvfb.sh" "$build/bench/text_draw_bench"
"$build/bench/screens_bench_null_kit"
"$repo/tests/with_xvfb.sh" "$build/bench/screens_bench_sdl_kit"
for renderer in software opengl; do
    echo "== Presents, SDL_RENDER_DRIVER=$renderer"
    SDL_RENDER_DRIVER=$renderer XVFB_SCREEN=3840x2160x24 \
        "$repo/tests/with_xvfb.sh" "$build/bench/present_bench"
done
"$repo/tests/with_xvfb.sh" "$repo/bench/window_figures.sh" "$build" 10
