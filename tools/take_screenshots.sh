#!/usr/bin/env bash
# Plays the game under Xvfb with keys, as a player would, and saves screenshots: the
# title, the menu, scene 0's first and fifth pages, scene 1's first page and scene 2's
# first page (the three stages). Usage: take_screenshots.sh GAME OUTDIR
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
game=$(realpath "$1") out=$(realpath -m "$2")
mkdir -p "$out"

if [ -z "${DISPLAY:-}" ]; then
    exec "$repo/tests/with_xvfb.sh" "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work
cp -r "$repo/画像" "$work/"
cd "$work"
"$game" & pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^DxLib$' | head -n 1)
xdotool windowfocus --sync "$window" 2>/dev/null || true

press() {
    xdotool keydown --window "$window" "$1"; sleep 0.1; xdotool keyup --window "$window" "$1"
    sleep 0.25
}
shot() { sleep 0.2; import -window "$window" "$out/$1.png"; echo "$out/$1.png"; }

sleep 0.4; shot title
press Return; sleep 1.2; shot menu
press Return; press Down; shot scene0_page1
press Down; press Down; press Down; press Down; shot scene0_page5
press Down; shot scene0_page6
press Down; press Down; shot scene1_page1
press space; press Down; shot scene2_page1
press Down; shot scene2_page2
