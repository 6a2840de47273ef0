#!/usr/bin/env bash
# CPU use of the game idling on its title screen, next to an empty SDL2 window that
# presents at 60 Hz, both on the same Xvfb display for the same time. Also counts the
# frames the game presents in that time, to show that its pacing holds 60 Hz.
# Usage: idle_cpu.sh BUILD_DIR [SECONDS]   (run under tests/with_xvfb.sh)
set -euo pipefail
build=$(realpath "$1") seconds=${2:-10}
repo=$(cd "$(dirname "$0")/.." && pwd)
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {  # measure NAME COMMAND...
    local name=$1; shift
    "$@" & local pid=$!
    sleep 2  # start-up is not idling
    local before; before=$(cpu_ticks "$pid")
    sleep "$seconds"
    local after; after=$(cpu_ticks "$pid")
    kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
    awk -v n="$name" -v t=$((after - before)) -v hz="$ticks" -v s="$seconds" \
        'BEGIN { printf "%-28s %6.2f %% of one core (%d ticks in %d s)\n", n, 100 * t / hz / s, t, s }'
}

work=$(mktemp -d)
cp -r "$repo/画像" "$work/" 2>/dev/null || true
cd "$work"
export XDG_RUNTIME_DIR=$work
measure "game, title screen" "$build/milfarne"
grep -E 'renderer|pacing|refresh|presented' Log.txt | sed 's/^/  log: /'
measure "empty SDL2 window, 60 Hz" "$build/bench/empty_window"
rm -rf "$work"
