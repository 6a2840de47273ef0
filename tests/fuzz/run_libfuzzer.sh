#!/usr/bin/env bash
# Builds the picture decoder with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and fuzzes it for a bounded time from the game's eight
# pictures. Any crash, sanitizer report or refusal without a reason fails the run, and
# libFuzzer leaves the input that did it in BUILD_DIR.
# Usage: run_libfuzzer.sh BUILD_DIR [SECONDS]   (skipped, with a line, without clang++)
set -euo pipefail
build=$(realpath -m "$1") seconds=${2:-60}
repo=$(cd "$(dirname "$0")/../.." && pwd)
if ! command -v clang++ >/dev/null; then
    echo "libFuzzer: skipped, no clang++"
    exit 0
fi
mkdir -p "$build/corpus"
cp "$repo"/画像/*.png "$build/corpus/"
# shellcheck disable=SC2046
clang++ -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$repo" "$repo/tests/fuzz/png_fuzz_target.cpp" "$repo/platform/png_file.cpp" \
    "$repo/platform/posix/regular_file_posix.cpp" \
    $(pkg-config --cflags --libs sdl2 libpng zlib) -o "$build/png_fuzzer"
cd "$build"
# An input may take 10 s, one allocation 512 MiB and the process 2 GiB; past that
# libFuzzer reports it as a fault.
status=0
ASAN_OPTIONS=detect_leaks=1 ./png_fuzzer -max_total_time="$seconds" -rss_limit_mb=2048 \
    -malloc_limit_mb=512 -timeout=10 -print_final_stats=1 corpus >fuzz.log 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    tail -n 60 fuzz.log
    echo "FAILED: libFuzzer found a fault (exit $status); the input is in $build"
    exit 1
fi
grep -E "^(INFO: Seed|Done|stat::(number_of_executed_units|peak_rss_mb|slowest))" fuzz.log
