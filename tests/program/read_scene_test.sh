#!/usr/bin/env bash
# A reader's road through an untitled scene, in the real program under Xvfb: from the
# menu's list page 2, the star moved to row 7 (scene 26, which has no title) and Enter;
# every page of scene 26 turned with Enter, each showing as many rows of text as the
# scene file gives it; then the hand-over into scene 27, which starts empty and shows its
# first page on the next Enter. A screenshot of the first three-line page of each scene is
# kept for a person to look at.
# Usage: read_scene_test.sh GAME SOURCE_DIR SHOT_DIR   (run under with_xvfb.sh)
set -uo pipefail

game=$(realpath "$1") source_dir=$(realpath "$2") shots=$(realpath -m "$3")
source "$(dirname "$0")/check.sh"

mapfile -t lines26 < <(page_lines "$source_dir" 026)
mapfile -t lines27 < <(page_lines "$source_dir" 027)
check "scene 26 has its 38 pages in its file" test "${#lines26[@]}" -eq 38

enter_plain_folder "$shots"
start_game "$game"

press Return          # title -> menu
sleep 1               # past the menu's Enter guard
press Right; press Right
for _ in 1 2 3 4 5 6; do press Down; done
press Return          # scene 26, page 0
shot scene26_page0
check "scene 26 starts with an empty box" test "$(lit_rows scene26_page0)" -eq 0

mismatches=0 kept26=""
for page in $(seq 1 38); do
    press Return
    shot "scene26_now"
    got=$(lit_rows scene26_now) want=${lines26[$((page - 1))]}
    if [ "$got" != "$want" ]; then
        mismatches=$((mismatches + 1)); echo "scene 26 page $page: $got rows lit, $want lines"
    fi
    if [ -z "$kept26" ] && [ "$want" -eq 3 ]; then
        kept26=$page; cp "$shots/scene26_now.png" "$shots/scene26_page$page.png"
    fi
done
check "each page of scene 26 shows as many rows as it has lines" test "$mismatches" -eq 0

press Return          # terminal page: scene 27 begins, empty
shot scene27_page0
check "the end of scene 26 starts scene 27 with an empty box" test "$(lit_rows scene27_page0)" -eq 0
kept27=""
for page in $(seq 1 "${#lines27[@]}"); do
    press Return
    shot "scene27_now"
    got=$(lit_rows scene27_now) want=${lines27[$((page - 1))]}
    [ "$page" -eq 1 ] && check "scene 27's first page shows its $want rows" test "$got" -eq "$want"
    if [ "$want" -eq 3 ]; then
        kept27=$page; cp "$shots/scene27_now.png" "$shots/scene27_page$page.png"; break
    fi
done
echo "kept: scene26_page$kept26.png, scene27_page$kept27.png in $shots"
check "a three-line page of each scene was shown" test -n "$kept26" -a -n "$kept27"

kill "$pid"; wait "$pid"
cd / && rm -rf "$work"
finish
