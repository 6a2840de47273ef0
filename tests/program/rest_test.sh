#!/usr/bin/env bash
# The game at rest, in a real window. On the menu, once its Enter guard has run out, and on
# a scene's page it makes no pass for ten seconds: the log counts that time as standing
# still. A key then acts at once, and the frame it brings is the frame of a run that never
# rested (MILFARNE_REST=off) given the same keys. An end signal at rest ends the game with
# 0. What it costs at rest (wake-ups and processor time) is printed, not asserted.
# Usage: rest_test.sh GAME PICTURE_FOLDER SHOT_DIR   (run under with_xvfb.sh)
set -uo pipefail

game=$(realpath "$1") pictures=$(realpath "$2") shots=$(realpath -m "$3")
source "$(dirname "$0")/check.sh"
mkdir -p "$shots"

# Voluntary context switches of all the game's threads, and its processor ticks.
switches() { cat /proc/"$pid"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt/ {n += $2} END {print n + 0}'; }
ticks() { awk '{print $14 + $15}' /proc/"$pid"/stat; }

# Plays: title, menu (rest REST seconds), scene 0's first page (rest REST seconds), Down;
# the screenshot after Down is NAME.png. Leaves the game running.
play() {  # play NAME REST [ENV=VALUE...]
    local name=$1 rest=$2; shift 2
    env "$@" "$game" 2>"$work/stderr" & pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --name '^DxLib$' | head -n 1)
    [ -n "$window" ] || { echo "FAILED: no window"; exit 1; }
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 0.5
    press Return
    sleep 1.5  # past the menu's Enter guard
    local before_switches before_ticks
    before_switches=$(switches) before_ticks=$(ticks)
    sleep "$rest"
    echo "$name: on the menu for $rest s: $(( $(switches) - before_switches )) wake-ups," \
        "$(( $(ticks) - before_ticks )) processor ticks"
    press Return  # scene 0, its empty page
    press Return  # its first page of words
    before_switches=$(switches) before_ticks=$(ticks)
    sleep "$rest"
    echo "$name: on a page for $rest s: $(( $(switches) - before_switches )) wake-ups," \
        "$(( $(ticks) - before_ticks )) processor ticks"
    press Down
    sleep 0.5
    import -window "$window" "$shots/rest_$name.png"
}

enter_fresh_folder
cp "$pictures"/*.png 画像/

play resting 10
kill -TERM "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
wait "$pid"; rc=$?
line=$(grep 'passes: ' Log.txt)
echo "resting: $line"
echo "resting: $(grep 'rests, ' Log.txt)"
still=$(sed -n 's/.*(\([0-9.]*\) s standing still).*/\1/p' <<<"$line")
check "an end signal at rest ends the game with exit code 0 (got $rc)" test "$rc" -eq 0
check "the kit shut down in order" grep -q 'kit ended' Log.txt
check "twice ten seconds at rest are counted as standing still, with no pass (${still:-none} s)" \
    awk -v s="${still:-0}" 'BEGIN { exit !(s >= 19.5) }'

play running 1 MILFARNE_REST=off
kill -TERM "$pid"; wait "$pid"
check "a run that never rests says so" grep -q 'no rests: MILFARNE_REST=off' Log.txt
running_still=$(grep 'passes: ' Log.txt | sed -n 's/.*(\([0-9.]*\) s standing still).*/\1/p')
check "and stands still for none of its time (${running_still:-none} s)" \
    awk -v s="${running_still:-1}" 'BEGIN { exit !(s < 0.5) }'
differing=$(compare -metric AE "$shots/rest_resting.png" "$shots/rest_running.png" null: 2>&1)
check "the page Down turned after a rest is the one a run without rests shows ($differing pixels differ)" \
    test "$differing" = 0

cd / && rm -rf "$work"
finish
