#!/usr/bin/env bash
# A second start while the game runs, under a window manager: the game is minimised, or
# behind another window, and started again. The second copy ends at once with 0, says on
# standard error that the game is already running, opens no window, and the running
# copy's window is mapped and active again.
# Usage: second_start_test.sh GAME PICTURE_FOLDER   (run under with_xvfb.sh)
set -uo pipefail

game=$(realpath "$1") pictures=$(realpath "$2")
source "$(dirname "$0")/check.sh"
enter_fresh_folder
cp "$pictures"/*.png 画像/

HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 & wm=$!
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
start_game "$game"

map_state() { xwininfo -id "$window" 2>/dev/null | awk '/Map State:/ {print $3}'; }
active() { printf '%d' "$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')"; }

second_start() {  # second_start WHAT
    timeout 10 "$game" >"$work/out" 2>"$work/err"; local rc=$?
    sleep 1
    echo "$1: second copy exit $rc; standard error: $(cat "$work/err")"
    check "$1: the second copy exits 0" test "$rc" -eq 0
    check "$1: it says on standard error that the game is already running, in one line" \
        bash -c "[ \$(wc -l <'$work/err') -eq 1 ] && grep -q '^milfarne: the game is already running: its window ' '$work/err'"
    check "$1: only one game window exists" \
        test "$(xdotool search --all --name '^DxLib$' 2>/dev/null | wc -l)" -eq 1
    check "$1: the running copy's window is mapped again (got $(map_state))" \
        test "$(map_state)" = IsViewable
    check "$1: and it is the active window" test "$(active)" = "$((window))"
}

xdotool windowminimize --sync "$window"
sleep 0.5
check "the window is minimised (not viewable)" test "$(map_state)" != IsViewable
second_start "minimised"

# Behind another window: a plain X window made active over the game.
xmessage -geometry 800x600+0+0 "in front" & other=$!
sleep 1
other_window=$(xdotool search --sync --onlyvisible --name '^xmessage$' | head -n 1)
[ -n "$other_window" ] && xdotool windowactivate --sync "$other_window" 2>/dev/null
sleep 0.5
check "another window is active over the game" test "$(active)" != "$((window))"
second_start "behind another window"

check "the running copy still runs" kill -0 "$pid"
kill "$other" 2>/dev/null
kill -TERM "$pid"; wait "$pid"
kill "$wm" 2>/dev/null
cd / && rm -rf "$work"
finish
