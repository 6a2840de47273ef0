#!/usr/bin/env bash
# How the running game puts its frames on screen. By default through SDL's software
# renderer and a plain window framebuffer: no OpenGL library, nor Mesa's, is mapped into
# the game; a renderer or an accelerated framebuffer that the player's environment asks
# for is used instead. Then a window of 3840 x 2160: the frame scaled 4x, black around
# it; a scene page left alone is not presented again and again; the next page shows,
# put on screen as the part that changed, and looks as the whole window repainted does.
# Usage: presentation_test.sh GAME X_WINDOW WM_CLOSE SHOT_DIR
#        (run under with_xvfb.sh with XVFB_SCREEN=3840x2160x24)
set -uo pipefail

game=$(realpath "$1") x_window=$(realpath "$2") wm_close=$(realpath "$3") shots=$(realpath -m "$4")
source "$(dirname "$0")/check.sh"

enter_plain_folder "$shots" hik_kuro

# Graphics libraries in the game's address space: OpenGL, EGL, GLX, Vulkan, Mesa's
# drivers and its shader cache.
graphics_libraries() {
    grep -oE '/[^ ]*(lib(GL|EGL|GLX|vulkan)[^/ ]*\.so[^ ]*|_dri\.so|gallium[^ ]*|mesa[^ ]*)$' \
        "/proc/$1/maps" | sort -u
}
close_game() {
    "$wm_close" "$window"
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then kill -9 "$pid"; fi
    wait "$pid"
}

# Rows: the player's settings (- for none), whether graphics libraries are mapped, and the
# renderer the log names.
while read -r settings mapped renderer; do
    assignments=()
    [ "$settings" != - ] && IFS=, read -ra assignments <<<"$settings"
    # Mesa's GL driver leaks at exit, out of reach of a suppression (see the sanitizer
    # pass); where OpenGL is asked for, a sanitized game does not look for leaks.
    [ "$mapped" = yes ] && [ -n "${ASAN_OPTIONS:-}" ] &&
        assignments+=("ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0")
    env -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION "${assignments[@]}" "$game" & pid=$!
    # OpenGL starts slowly on a busy machine: a generous wait, spent only when it is slow.
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^DxLib$' | head -n 1)
    [ -n "$window" ] || { echo "FAILED: no window with $settings"; exit 1; }
    sleep 0.5
    libraries=$(graphics_libraries "$pid")
    sed 's/^/  mapped: /' <<<"$libraries" | grep -v '^  mapped: $'
    if [ "$mapped" = no ]; then
        check "$settings: no graphics library is mapped" test -z "$libraries"
    else
        check "$settings: OpenGL is mapped" grep -q 'libGL' <<<"$libraries"
    fi
    close_game; rc=$?
    check "$settings: closing the window ends the game with exit code 0" test "$rc" -eq 0
    check "$settings: the log names the $renderer renderer" grep -q "renderer: $renderer" Log.txt
    check "$settings: the renderer did not have to replace the hidden window" \
        bash -c "! grep -q 'replaced the window' Log.txt"
done <<'CASES'
- no software
SDL_RENDER_DRIVER=software no software
SDL_RENDER_DRIVER=opengl yes opengl
SDL_FRAMEBUFFER_ACCELERATION=1 yes software
SDL_RENDER_DRIVER=opengl,SDL_FRAMEBUFFER_ACCELERATION=0 yes opengl
CASES

# ---- A window of 3840 x 2160, on the default path: the frame 4x, at 640,120.
shot() { import -window "$window" "$shots/$1.png"; }
pixels_of() { convert "$shots/$1.png" -precision 12 -crop "$3x$4+$5+$6" +repage -fuzz 3% -fill white \
    -opaque "$2" -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:; }
same_shots() { test "$(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1)" = 0; }
differs() { ! same_shots "$@"; }
repainted_as() {  # repainted_as NAME: covered and uncovered, the window shows NAME again
    "$x_window" cover "$window" 300
    sleep 0.3
    shot "$1_repainted"
    same_shots "$1" "$1_repainted"
}

start_game "$game"
"$x_window" resize "$window" 3840 2160
sleep 0.5
shot large_title
check "3840 x 2160: the title fills the frame scaled 4x" \
    test "$(pixels_of large_title '#284060' 2560 1920 640 120)" -gt $((2560 * 1920 * 9 / 10))
check "3840 x 2160: black left and right of the frame" \
    test "$(pixels_of large_title '#000000' 640 2160 0 0)" -eq $((640 * 2160))
press Return
sleep 1.2  # past the menu's Enter guard
press Down  # the star moves to the second row
shot large_menu
check "3840 x 2160: the menu with its star moved looks as the whole window repainted" \
    repainted_as large_menu
press Up
press Return  # scene 0 starts on its empty page 0
press Down    # page 1
sleep 2       # left alone
shot large_page1
press Down
shot large_page2
# The dialogue box's text, 30,380 580x90 in the frame, 4x.
check "3840 x 2160: the scene page shows text" \
    test "$(pixels_of large_page1 '#ffffff' 2320 360 760 1640)" -gt 1600
check "3840 x 2160: the next page shows within 0.2 s of the key" \
    differs large_page1 large_page2
check "3840 x 2160: the next page looks as the whole window repainted" repainted_as large_page2
close_game; rc=$?
check "3840 x 2160: closing the window ends the game with exit code 0" test "$rc" -eq 0
grep -E 'passes|presents' Log.txt | sed 's/^/  log: /'
drawn=$(sed -n 's/.*frames drawn: \([0-9]*\), presented: .*/\1/p' Log.txt)
presented=$(sed -n 's/.*frames drawn: [0-9]*, presented: \([0-9]*\).*/\1/p' Log.txt)
# Every frame that changed is presented once; beyond those, only the repaints that the
# resize, the focus and the exposes asked for. A present per pass would be 120 more.
check "3840 x 2160: frames that did not change were not presented ($presented presents, $drawn drawn)" \
    test "${presented:-999}" -le $(( ${drawn:-0} + 10 ))
check "3840 x 2160: the log times a present in the large window" \
    grep -q 'presents after the first: .* in a 3840 x 2160 window' Log.txt

cd / && rm -rf "$work"
finish
