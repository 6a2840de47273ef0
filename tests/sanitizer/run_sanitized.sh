#!/usr/bin/env bash
# Builds the game and its tests with -fsanitize=address,undefined in BUILD_DIR and runs
# every test there. A sanitizer stops the process at its first report; after the tests,
# any report fails the run, also one from a game whose exit a test never looked at.
# Leaks of the system's libraries are suppressed (lsan.supp), ours are not.
# Usage: run_sanitized.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_BUILD_BENCHMARKS=OFF \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      >/dev/null
cmake --build "$build" -j"$(nproc)"

reports=$(realpath -m "$build/sanitizer_reports")
rm -rf "$reports" && mkdir -p "$reports"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:log_path=$reports/asan"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
# SDL's software renderer draws here, as it does by default, and SDL is kept from
# probing OpenGL: Mesa's GL driver leaks two blocks and is unloaded before the leak check
# runs, so its leaks cannot be told apart by name and could be suppressed only with ours.
# The tests that run again over OpenGL (named *_opengl) are left to the normal pass.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
status=0
# The package test is left out: it checks what is installed and where, and it plays the
# packaged copy as another user, with an environment of its own.
ctest --test-dir "$build" --output-on-failure --timeout 600 -j"$(nproc)" -E '^package$|_opengl$' ||
    status=$?

# UndefinedBehaviorSanitizer, a library of its own beside AddressSanitizer's, writes to
# standard error whatever log_path says, so the output of every test is searched too.
found=0
if compgen -G "$reports/*" >/dev/null; then
    for report in "$reports"/*; do echo "==== $report"; cat "$report"; done
    found=1
fi
if grep -E "runtime error:|ERROR: [A-Za-z]+Sanitizer" "$build/Testing/Temporary/LastTest.log"; then
    found=1
fi
if [ "$found" -ne 0 ]; then
    echo "FAILED: sanitizer reports above"
    exit 1
fi
exit "$status"
