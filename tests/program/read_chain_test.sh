#!/usr/bin/env bash
# The reading chain in the real program under Xvfb, driven with keys as a player would:
# scene 51 from list page 5, read through into scene 52 and to its end; scene 58 across
# its page 6, every page showing its rows; scene 87's page 10, whose first line is one of the
# longest of the collection, drawn whole; and scene 99 from list page 9, read through
# scene 100 into the epilogue, which stays on page keys. Screenshots of a three-line page
# of each scene read, of 87's page 10, of 100's last page and of the epilogue are kept for
# a person to look at.
# Usage: read_chain_test.sh GAME SOURCE_DIR SHOT_DIR   (run under with_xvfb.sh)
set -uo pipefail

game=$(realpath "$1") source_dir=$(realpath "$2") shots=$(realpath -m "$3")
source "$(dirname "$0")/check.sh"

enter_plain_folder "$shots"
start_game "$game"

# Turns every page of scene NNN with Enter, from its page 0: each page must show as many
# lit rows as the scene file gives it. Keeps the first three-line page as chain_NNN.png,
# and the last page as chain_NNN_last.png.
read_scene() {
    local scene=$1 page got want mismatches=0 kept=""
    local -a lines
    mapfile -t lines < <(page_lines "$source_dir" "$scene")
    for page in $(seq 1 "${#lines[@]}"); do
        press Return
        shot now
        got=$(lit_rows now) want=${lines[$((page - 1))]}
        if [ "$got" != "$want" ] || [ "$got" -eq 0 ]; then
            mismatches=$((mismatches + 1)); echo "scene $scene page $page: $got rows lit, $want lines"
        fi
        if [ -z "$kept" ] && [ "$want" -eq 3 ]; then
            kept=$page; cp "$shots/now.png" "$shots/chain_${scene}_page$page.png"
        fi
    done
    cp "$shots/now.png" "$shots/chain_${scene}_last.png"
    check "each of scene $scene's ${#lines[@]} pages shows its rows" test "$mismatches" -eq 0
    check "scene $scene has a three-line page (kept: page ${kept:-none})" test -n "$kept"
}
# The empty box of a scene's page 0, right after a hand-over or a start.
expect_empty_box() {
    shot now
    check "$1" test "$(lit_rows now)" -eq 0
}
# From the scene player back to the menu, then to list page LIST, row ROW, and Enter.
# After Esc the menu's list page is the scene's and its star row the scene's selection.
start_from_menu() {  # start_from_menu FROM_LIST FROM_ROW LIST ROW
    local i
    press Escape; sleep 1
    for ((i = $1; i < $3; i++)); do press Right; done
    for ((i = $1; i > $3; i--)); do press Left; done
    for ((i = $2; i < $4; i++)); do press Down; done
    for ((i = $2; i > $4; i--)); do press Up; done
    press Return
}

press Return; sleep 1          # title -> menu, past the menu's Enter guard
for _ in 1 2 3 4 5; do press Right; done
press Down
press Return                   # scene 51, page 0
expect_empty_box "scene 51 starts with an empty box"
read_scene 051
press Return                   # terminal page: scene 52 begins, empty
expect_empty_box "the end of scene 51 starts scene 52 with an empty box"
read_scene 052
press Return                   # and scene 53 begins
expect_empty_box "the end of scene 52 starts scene 53 with an empty box"

# Scene 53 stands at list page 5, row 3 (selection grew by one at each hand-over).
start_from_menu 5 3 5 8        # scene 58
expect_empty_box "scene 58 starts with an empty box"
read_scene 058

# Scene 87, page 10: its first line, 31 characters, is drawn whole, inside the window.
start_from_menu 5 8 8 7        # scene 87
for _ in $(seq 1 10); do press Return; done
shot chain_087_page10
# The first row's white text: where it starts and ends, from the left edge of the window.
read -r left right < <(convert "$shots/chain_087_page10.png" -crop 640x24+0+380 +repage \
    -fx '(r>0.9&&g>0.9&&b>0.9)?1:0' -trim -format '%O %w' info: |
    sed -E 's/^\+([0-9]+)\+[0-9]+ ([0-9]+)$/\1 \2/' | awk '{print $1, $1 + $2}')
echo "scene 87 page 10, first row: white from x=$left to x=$right"
# 31 full-width characters in the 18-pixel face run about 31 x 18 pixels from x = 30.
check "scene 87's longest line is drawn whole, inside the window" \
    test "${left:-0}" -ge 28 -a "${right:-0}" -ge $((30 + 29 * 18)) -a "${right:-999}" -le 636

# Scene 99 from list page 9, read through into scene 100 and the epilogue.
start_from_menu 8 7 9 9        # scene 99
expect_empty_box "scene 99 starts with an empty box"
read_scene 099
press Return
expect_empty_box "the end of scene 99 starts scene 100 with an empty box"
read_scene 100
press Return                   # scene 100's terminal page: the epilogue, with no key
sleep 0.3
shot chain_epilogue
upper=$(lit_rows chain_epilogue 200 230 260 290 320 350)
box=$(lit_rows chain_epilogue)
echo "epilogue: $upper of 6 upper rows lit, $box of 3 box rows lit"
check "the epilogue shows six lines above the box and three in it" \
    test "$upper" -eq 6 -a "$box" -eq 3
for key in Return Down Up; do press "$key"; done
shot epilogue_after_keys
check "page keys leave the epilogue as it is" \
    test "$(compare -metric AE "$shots/chain_epilogue.png" "$shots/epilogue_after_keys.png" \
            null: 2>&1)" = 0

kill "$pid"; wait "$pid"
cd / && rm -rf "$work"
finish
