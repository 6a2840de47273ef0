#!/usr/bin/env bash
# The real program under a window manager that starts after it: the window shows the
# title without being focused; F11, Alt+Enter and the window manager's own fullscreen fill
# the screen with the frame scaled in whole steps, black around it, the game's state
# unchanged, and bring back the 640 x 480 window; a click turns a page, the wheel turns
# back, a right click leaves the scene; --fullscreen starts fullscreen. The screenshots
# go to SHOT_DIR/fullscreen_WxH, one folder per screen size.
# Usage: fullscreen_test.sh GAME X_WINDOW WM_CLOSE PICTURE_FOLDER SHOT_DIR
#        (run under with_xvfb.sh; XVFB_SCREEN sets the screen)
set -uo pipefail

game=$(realpath "$1") x_window=$(realpath "$2") wm_close=$(realpath "$3")
pictures=$(realpath "$4") shots=$(realpath -m "$5")
source "$(dirname "$0")/check.sh"
command -v openbox >/dev/null || { echo "FAILED: openbox is missing (tools/install_packages.sh test)"; exit 1; }

enter_fresh_folder
rmdir 画像 && cp -r "$pictures" 画像

read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
scale=$((screen_w / 640 < screen_h / 480 ? screen_w / 640 : screen_h / 480))
fw=$((640 * scale)) fh=$((480 * scale))
left=$(((screen_w - fw) / 2)) top=$(((screen_h - fh) / 2))
tag=${screen_w}x${screen_h}
echo "screen $tag: the frame at ${scale}x, ${fw}x${fh} at $left,$top"
shots=$shots/fullscreen_$tag
mkdir -p "$shots"

shot() { import -window "$window" "$shots/$1.png"; }
window_size() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
wait_size() {  # wait_size WxH: up to 5 s
    local _
    for _ in $(seq 50); do [ "$(window_size)" = "$1" ] && break; sleep 0.1; done
    sleep 0.5  # the frame drawn at the new size
}
# The frame of a fullscreen shot, sampled back down to 640 x 480.
frame_of() {
    convert "$shots/$1.png" -crop "${fw}x${fh}+$left+$top" +repage -sample 640x480 "$work/$1_frame.png"
}
# Pixels that differ between two 640 x 480 pictures; with mask, the title's blinking prompt
# (y 295 to 325) is left out.
differing() {  # differing A.png B.png [mask]
    local a=$1 b=$2
    if [ "${3:-}" = mask ]; then
        convert "$a" -fill black -draw 'rectangle 0,295 639,325' "$work/a.png"
        convert "$b" -fill black -draw 'rectangle 0,295 639,325' "$work/b.png"
        a=$work/a.png b=$work/b.png
    fi
    compare -metric AE -fuzz 3% "$a" "$b" null: 2>&1
}
black_outside_frame() {
    test "$(convert "$shots/$1.png" -fuzz 2% -fill white -opaque black -fill black +opaque white \
        -format '%[fx:round(mean*w*h)]' info:)" -ge $((screen_w * screen_h - fw * fh))
}
same_as() { test "$(differing "$@")" = 0; }
white_text() {  # white pixels in the dialogue box of a 640 x 480 picture
    convert "$1" -crop 580x90+30+380 +repage -fx '(r>0.9&&g>0.9&&b>0.9)?1:0' \
        -format '%[fx:round(mean*w*h)]' info:
}
# The window's keys act on their events; the game's keys are pressed with press (check.sh),
# held long enough for a snapshot to see them.
key() { xdotool key --window "$window" "$@"; sleep 0.3; }
# Checks that the window filled the screen with the frame at scale and the given state.
check_fullscreen() {  # check_fullscreen SHOT WINDOWED_SHOT [mask] WHAT
    local name=$1 windowed=$2 mask=$3 what=$4
    wait_size "$tag"
    shot "$name"
    frame_of "$name"
    check "$what: the window fills the $tag screen (got $(window_size))" test "$(window_size)" = "$tag"
    check "$what: the frame scaled ${scale}x shows the same state" \
        same_as "$work/${name}_frame.png" "$shots/$windowed.png" "$mask"
    check "$what: black around the frame" black_outside_frame "$name"
}
check_windowed() {  # check_windowed SHOT WINDOWED_SHOT [mask] WHAT
    local name=$1 windowed=$2 mask=$3 what=$4
    wait_size 640x480
    shot "$name"
    check "$what: back to 640 x 480 (got $(window_size))" test "$(window_size)" = 640x480
    local hints
    hints=$(xprop -id "$window" WM_NORMAL_HINTS)
    check "$what: the window again asks for 640 x 480 and no other size" \
        bash -c "grep -q 'minimum size: 640 by 480' <<<'$hints' && grep -q 'maximum size: 640 by 480' <<<'$hints'"
    check "$what: the same state" same_as "$shots/$name.png" "$shots/$windowed.png" "$mask"
}

# ---- A window manager that starts after the game. Without one, the window has the focus
# (it lies under the pointer); the window manager takes the focus away as it takes the
# window into its frame, so the game stands still from the same moment on.
"$game" & pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^DxLib$' | head -n 1)
[ -n "$window" ] || { echo "FAILED: no window"; exit 1; }
sleep 0.5
root=$(xwininfo -root | awk '/Window id/ {print $4}')
HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 & wm=$!
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
sleep 1.5
parent=$(xwininfo -id "$window" -tree | awk '/Parent window id/ {print $4}')
check "the window manager took the window into a frame of its own" test "$parent" != "$root"
check "the window is not focused" test "$(xdotool getwindowfocus)" != "$((window))"
shot title_unfocused
check "unfocused, the window shows the title, not black" \
    test "$(convert "$shots/title_unfocused.png" -fuzz 5% -fill black -opaque black -fill white \
        +opaque black -format '%[fx:round(mean*100)]' info:)" -gt 60

xdotool windowactivate --sync "$window" 2>/dev/null
sleep 0.5
shot title
check "the window keeps its caption DxLib" test "$(xdotool getwindowname "$window")" = DxLib
check "the window's class is milfarne, as the menu entry's StartupWMClass" \
    test "$(xprop -id "$window" WM_CLASS)" = 'WM_CLASS(STRING) = "milfarne", "milfarne"'
check "the window has the emblem as its icon" \
    bash -c "xprop -id '$window' _NET_WM_ICON | grep -q 'Icon (64 x 64)'"

# ---- On the title: F11 and Alt+Enter, there and back.
key F11
check_fullscreen "title_f11_$tag" title mask "F11 on the title"
key F11
check_windowed title_f11_back title mask "F11 again on the title"
key alt+Return
check_fullscreen "title_alt_enter_$tag" title mask "Alt+Enter on the title"
key alt+Return
check_windowed title_alt_enter_back title mask "Alt+Enter again on the title"

# ---- In a scene.
press Return
sleep 1.2  # past the menu's Enter guard
press Return  # scene 0 starts on its empty page 0
press Down
press Down  # page 2
shot page2
check "page 2 shows text" test "$(white_text "$shots/page2.png")" -gt 100
key F11
check_fullscreen "scene_f11_$tag" page2 "" "F11 in a scene"
key F11
check_windowed scene_f11_back page2 "" "F11 again in a scene"
key alt+Return
check_fullscreen "scene_alt_enter_$tag" page2 "" "Alt+Enter in a scene"
# Alt let go before Enter: the Enter still does not reach the game.
xdotool keydown --window "$window" alt keydown --window "$window" Return
sleep 0.2
xdotool keyup --window "$window" alt
sleep 0.2
xdotool keyup --window "$window" Return
sleep 0.3
check_windowed scene_alt_enter_back page2 "" "Alt+Enter again, Alt let go first"
"$x_window" fullscreen "$window" add
check_fullscreen "scene_wm_$tag" page2 "" "the window manager's fullscreen"
"$x_window" fullscreen "$window" remove
check_windowed scene_wm_back page2 "" "the window manager's fullscreen taken away"

# ---- The mouse: a click turns a page, the wheel turns back and on, a right click leaves.
xdotool mousemove --window "$window" 320 240
sleep 0.3
xdotool click 1
sleep 0.4
shot page3
check "a click turns the page" test "$(differing "$shots/page3.png" "$shots/page2.png")" -gt 100
check "the next page shows text" test "$(white_text "$shots/page3.png")" -gt 100
xdotool click 4
sleep 0.4
shot wheel_up
check "the wheel up turns back" same_as "$shots/wheel_up.png" "$shots/page2.png"
xdotool click 5
sleep 0.4
shot wheel_down
check "the wheel down turns on" same_as "$shots/wheel_down.png" "$shots/page3.png"
xdotool click 3
sleep 0.4
shot right_click
check "a right click goes back to the menu, which has no dialogue text" \
    test "$(white_text "$shots/right_click.png")" -lt 100 -a \
         "$(differing "$shots/right_click.png" "$shots/page3.png")" -gt 1000
check "the log records each change of size" \
    test "$(grep -c 'fullscreen on the desktop' Log.txt)" -eq 5 -a \
         "$(grep -c 'back in the 640 x 480 window' Log.txt)" -eq 5

close_game() {
    "$wm_close" "$window"
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then kill -9 "$pid"; fi
    wait "$pid"
}
close_game; rc=$?
check "closing the window ends the game with exit code 0" test "$rc" -eq 0

# ---- --fullscreen, from a copy of the game under another name.
cp "$game" "$work/renamed_copy"
"$work/renamed_copy" --fullscreen & pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^DxLib$' | head -n 1)
[ -n "$window" ] || { echo "FAILED: no window with --fullscreen"; exit 1; }
xdotool windowactivate --sync "$window" 2>/dev/null
check_fullscreen "start_fullscreen_$tag" title mask "--fullscreen"
check "a copy under another name keeps the class milfarne" \
    test "$(xprop -id "$window" WM_CLASS)" = 'WM_CLASS(STRING) = "milfarne", "milfarne"'
key F11
check_windowed start_fullscreen_back title mask "F11 after --fullscreen"
close_game; rc=$?
check "closing the window ends the game with exit code 0" test "$rc" -eq 0

kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null
cd / && rm -rf "$work"
finish
