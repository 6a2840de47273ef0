#!/usr/bin/env bash
# The real program on a real X display, from a temporary working folder: its window,
# the single copy, closing the window, the log, and a start with no display at all.
# Usage: program_test.sh GAME WM_CLOSE PICTURE_FOLDER  (run under with_xvfb.sh)
set -uo pipefail

game=$1 wm_close=$2 pictures=$3
source "$(dirname "$0")/check.sh"

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
[ -d "$pictures" ] && cp -r "$pictures" "$work/画像"
cd "$work" || exit 1

"$game" & first=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^DxLib$' | head -n 1)
check "a window captioned DxLib appears" test -n "$window"
geometry=$(timeout 5 xwininfo -id "${window:-0}" 2>/dev/null)  # with no window it would wait for a click
check "its client area is 640 x 480" \
    bash -c "grep -q 'Width: 640' <<<'$geometry' && grep -q 'Height: 480' <<<'$geometry'"

start=$(date +%s%N)
timeout 5 "$game"; second_rc=$?  # 124 if it were still running after 5 s
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "second copy: exit $second_rc after $elapsed_ms ms"
check "a second copy exits 0" test "$second_rc" -eq 0
windows=$(xdotool search --name '^DxLib$' | wc -l)
check "a second copy maps no window" test "$windows" -eq 1
check "the first copy still runs" kill -0 "$first"

check "the title picture, a Shift-JIS path in the program, loads" \
    bash -c '! grep -q "LoadImageFile .* failed" Log.txt && test -f 画像/top.png'
check "Log.txt names the font file" grep -q 'font ".*" 18 px bold: /' Log.txt
font_file=$(sed -n 's/.*18 px bold: \(\/[^ ]*\) .*/\1/p' Log.txt | head -n 1)
check "the named font file exists" test -f "$font_file"

# Without focus the game stands still: the title's prompt, which blinks every 50 frames,
# stops changing; with focus back it blinks again.
root=$(xwininfo -root | awk '/Window id/ {print $4}')
snapshots_differ() {  # snapshots_differ PREFIX: any change over 2.4 s (the blink is 0.8 s)
    local i
    for i in 1 2 3 4 5 6 7; do import -window "$window" "$work/$1_$i.png"; sleep 0.4; done
    for i in 2 3 4 5 6 7; do
        [ "$(compare -metric AE "$work/$1_1.png" "$work/$1_$i.png" null: 2>&1)" != 0 ] && return 0
    done
    return 1
}
xdotool windowfocus "$root"; sleep 0.3
snapshots_static() { ! snapshots_differ "$1"; }
check "without focus the game stands still" snapshots_static away
xdotool windowfocus "${window:-0}"; sleep 0.3
check "with focus back the game runs on" snapshots_differ back

"$wm_close" "${window:-0}"
for _ in $(seq 50); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$first" 2>/dev/null; then kill -9 "$first"; fi  # shows as exit 137
wait "$first"; first_rc=$?
check "closing the window ends the game with exit code 0" test "$first_rc" -eq 0
check "the log records the end" grep -q 'kit ended' Log.txt

# Closing the window while it has no focus ends the game too.
"$game" & first=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^DxLib$' | head -n 1)
xdotool windowfocus "$root"; sleep 0.3
"$wm_close" "${window:-0}"
for _ in $(seq 50); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$first" 2>/dev/null; then kill -9 "$first"; fi
wait "$first"; first_rc=$?
check "closing the window without focus ends the game with exit code 0" test "$first_rc" -eq 0

start=$(date +%s%N)
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$game"; nodisplay_rc=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "no display: exit $nodisplay_rc after $elapsed_ms ms"
check "with no display the game exits 0 at once" test "$nodisplay_rc" -eq 0
check "with no display the log says why" grep -q 'no display' Log.txt

cd / && rm -rf "$work"
finish
