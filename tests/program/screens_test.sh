#!/usr/bin/env bash
# The real program under Xvfb, driven with keys: the title with its blinking prompt, the
# menu with list page 0 and the star on row 1, list page 1 after Right, and the empty
# list page 9 after Left twice. The pictures are plain colours, so every white pixel on
# a screenshot is text.
# Usage: screens_test.sh GAME SHOT_DIR   (run under with_xvfb.sh)
set -uo pipefail

game=$(realpath "$1") shots=$(realpath -m "$2")
source "$(dirname "$0")/check.sh"

enter_plain_folder "$shots" hik_kuro
start_game "$game"

shot() { import -window "$window" "$shots/$1.png"; }
# White pixels (text) in a rectangle of a screenshot: W H X Y.
white() { convert "$shots/$1.png" -crop "$2x$3+$4+$5" +repage -fx '(r>0.9&&g>0.9&&b>0.9)?1:0' \
    -format '%[fx:round(mean*w*h)]' info:; }

# Title: title and subtitle always, the prompt on for 50 frames and off for 50.
seen_on=0 seen_off=0
for i in $(seq 12); do
    shot "title_$i"
    [ "$(white "title_$i" 300 20 80 100)" -gt 20 ] && [ "$(white "title_$i" 300 20 80 180)" -gt 20 ] ||
        { echo "title text missing on title_$i"; seen_on=-100; }
    if [ "$(white "title_$i" 300 20 80 300)" -gt 20 ]; then seen_on=$((seen_on + 1))
    else seen_off=$((seen_off + 1)); cp "$shots/title_$i.png" "$shots/title_prompt_off.png"; fi
    [ "$(white "title_$i" 300 20 80 300)" -gt 20 ] && cp "$shots/title_$i.png" "$shots/title_prompt_on.png"
    sleep 0.15
done
echo "prompt shown on $seen_on and hidden on $seen_off of 12 screenshots"
check "the title and subtitle show on every title screenshot" test "$seen_on" -ge 0
check "the prompt is seen shown" test "$seen_on" -gt 0
check "the prompt is seen hidden" test "$seen_off" -gt 0
check "nothing is drawn beside the three title texts" \
    test "$(white title_1 640 60 0 400)" -eq 0

press Return
sleep 1  # past the menu's guard, which does not matter to the keys used here
shot menu_page0
check "menu page 0 shows titles in rows 1 to 10" test "$(white menu_page0 500 300 90 60)" -gt 500
check "menu page 0 has no title in slot 0" test "$(white menu_page0 500 25 90 30)" -eq 0
check "the star stands on row 1" test "$(white menu_page0 25 25 60 60)" -gt 10
check "no star on row 2" test "$(white menu_page0 25 25 60 90)" -eq 0

press Right
shot menu_page1
check "list page 1 shows titles" test "$(white menu_page1 500 300 90 60)" -gt 500
check "list page 1's titles differ from list page 0's" \
    test "$(compare -metric AE "$shots/menu_page0.png" "$shots/menu_page1.png" null: 2>&1)" -gt 500

press Left
press Left
shot menu_page9
check "list page 9 shows no titles" test "$(white menu_page9 540 360 90 30)" -eq 0
check "the star still stands on row 1" test "$(white menu_page9 25 25 60 60)" -gt 10

kill "$pid"; wait "$pid"
cd / && rm -rf "$work"
finish
