#!/usr/bin/env bash
# The game's window as other X clients see it: one window, mapped once, whose first
# content is the title; the whole frame scaled into a window that another client resizes;
# the frame shown again when the window is uncovered, running or standing still; and a
# page turned after a still stretch shown at once. The pictures are plain colours, so
# every white pixel on a screenshot is text.
# Usage: window_test.sh GAME X_WINDOW WM_CLOSE SHOT_DIR
#        (run under with_xvfb.sh with XVFB_SCREEN=1600x1200x24, room for 1280 x 960)
set -uo pipefail

game=$(realpath "$1") x_window=$(realpath "$2") wm_close=$(realpath "$3") shots=$(realpath -m "$4")
source "$(dirname "$0")/check.sh"

enter_plain_folder "$shots" hik_kuro

shot() { import -window "$window" "$shots/$1.png"; }
# White pixels (text) in a rectangle of a screenshot: NAME W H X Y.
white() { convert "$shots/$1.png" -precision 12 -crop "$2x$3+$4+$5" +repage -fx '(r>0.9&&g>0.9&&b>0.9)?1:0' \
    -format '%[fx:round(mean*w*h)]' info:; }
# Pixels of a colour in a rectangle, within a small tolerance: NAME COLOUR W H X Y.
pixels_of() { convert "$shots/$1.png" -precision 12 -crop "$3x$4+$5+$6" +repage -fuzz 3% -fill white \
    -opaque "$2" -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:; }
same_shots() { test "$(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1)" = 0; }

# ---- One window, mapped once, showing the title from its first content on.
"$x_window" watch DxLib "$work/first.ppm" 120 >"$work/windows.txt" & watcher=$!
for _ in $(seq 100); do grep -q ready "$work/windows.txt" && break; sleep 0.05; done
start_game "$game"

for _ in $(seq 40); do [ -s "$work/first.ppm" ] && break; sleep 0.05; done
convert "$work/first.ppm" "$shots/first_content.png"
check "the first content is the title picture, not black" \
    test "$(pixels_of first_content '#284060' 640 480 0 0)" -gt 250000
check "the first content has the title's text" test "$(white first_content 300 20 80 100)" -gt 20
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
check "the window asks for 640 x 480 and no other size" \
    bash -c "grep -q 'minimum size: 640 by 480' <<<'$hints' && grep -q 'maximum size: 640 by 480' <<<'$hints'"

# ---- Resized by another client: the whole frame, scaled with its aspect kept, in whole
# steps where the window holds them, black around it. On the title screen.
# Rows: window width and height, then the frame's scale (in quarters) and top left.
while read -r w h quarters left top; do
    name="resized_${w}x${h}"
    "$x_window" resize "$window" "$w" "$h"
    sleep 0.5
    shot "$name"
    fw=$((640 * quarters / 4)) fh=$((480 * quarters / 4))
    size=$(identify -format '%wx%h' "$shots/$name.png")
    check "$name: the window is ${w}x${h} (got $size)" test "$size" = "${w}x${h}"
    check "$name: the picture fills the frame's ${fw}x${fh} at $left,$top" \
        test "$(pixels_of "$name" '#284060' "$fw" "$fh" "$left" "$top")" -gt $((fw * fh * 9 / 10))
    check "$name: black around the frame" \
        test "$(pixels_of "$name" '#000000' "$w" "$h" 0 0)" -ge $((w * h - fw * fh))
    # The title text, 80,100 300x20 in the frame, scaled.
    tx=$((left + 80 * quarters / 4)) ty=$((top + 100 * quarters / 4))
    tw=$((300 * quarters / 4)) th=$((20 * quarters / 4))
    check "$name: the title's text where it belongs" \
        test "$(white "$name" "$tw" "$th" "$tx" "$ty")" -gt $((20 * quarters * quarters / 16))
    check "$name: no text below the prompt" \
        test "$(white "$name" "$fw" $((60 * quarters / 4)) "$left" $((top + fh - 60 * quarters / 4)))" -eq 0
done <<'CASES'
1280 960 8 0 0
1000 500 4 180 10
480 360 3 0 0
640 480 4 0 0
CASES

# ---- Covered and uncovered: the frame comes back, on the menu, idle.
press Return
sleep 1.2  # past the menu's Enter guard
shot menu
check "the menu shows its titles" test "$(white menu 500 300 90 60)" -gt 500
"$x_window" cover "$window" 300
sleep 0.3
shot menu_uncovered
check "uncovered while running, the window shows the menu again" same_shots menu menu_uncovered

root=$(xwininfo -root | awk '/Window id/ {print $4}')
xdotool windowfocus "$root"
sleep 0.3
"$x_window" cover "$window" 300
sleep 0.3
shot menu_uncovered_still
check "uncovered while standing still, the window shows the menu again" \
    same_shots menu menu_uncovered_still
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.3

# ---- A page turned after a still stretch shows at once.
press Return  # scene 0 starts on its empty page 0
press Down    # page 1
sleep 1.5
shot page_before
press Down  # press waits 0.2 s after the key's release
shot page_after
check "the scene page shows text" test "$(white page_before 580 90 30 380)" -gt 100
differs() { ! same_shots "$@"; }
check "the next page shows within 0.2 s of the key" differs page_before page_after
check "the next page shows text" test "$(white page_after 580 90 30 380)" -gt 100

"$wm_close" "$window"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then kill -9 "$pid"; fi
wait "$pid"; rc=$?
check "closing the window ends the game with exit code 0" test "$rc" -eq 0
sleep 0.3
kill "$watcher" 2>/dev/null; wait "$watcher" 2>/dev/null
sed 's/^/  windows: /' "$work/windows.txt"
check "exactly one window was mapped from start to close, beside the covers" \
    test "$(grep '^map ' "$work/windows.txt" | grep -vc ' cover$')" -eq 1
check "the window mapped is captioned DxLib" grep -q '^map 0x[0-9a-f]* DxLib$' "$work/windows.txt"
check "the window lived until the game closed it" grep -q "^destroy $(printf '0x%x' "$window")$" \
    "$work/windows.txt"
check "the renderer did not have to replace the hidden window" \
    bash -c "! grep -q 'replaced the window' Log.txt"
grep -E 'window|period|vsync|passes' Log.txt | sed 's/^/  log: /'

cd / && rm -rf "$work"
finish
