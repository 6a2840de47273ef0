#!/usr/bin/env bash
# The game's window next to an empty SDL2 window, on one Xvfb display, with Xvfb's
# default renderer and with SDL's software renderer:
#   - launch to the first picture on screen: the game's title, next to an SDL2 program
#     that makes its window hidden, presents a cleared frame and then shows it (the
#     median of several launches);
#   - CPU use over SECONDS idle on the title, the menu and a scene page, next to an empty
#     window presenting at 60 Hz, with the X server's use alongside;
#   - the passes per second that the game's kit counted (its Log.txt);
#   - resident memory two seconds after start, next to the empty window's, and to that
#     of a window that shows one picture (the first picture drawn through OpenGL brings
#     in the shader compiler of Mesa's software rasteriser).
# Usage: window_figures.sh BUILD_DIR [SECONDS] [LAUNCHES]   (run under tests/with_xvfb.sh)
set -uo pipefail
build=$(realpath "$1") seconds=${2:-10} launches=${3:-7}
repo=$(cd "$(dirname "$0")/.." && pwd)
game=$build/milfarne empty=$build/bench/empty_window first_picture=$build/bench/first_picture
hz=$(getconf CLK_TCK)

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
cp -r "$repo/画像" "$work/"
cd "$work" || exit 1

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mb() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
percent() { awk -v t="$1" -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * t / hz / s}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf("%.2f", (b > 0 ? a / b : 0))}'; }
press() {
    xdotool keydown --window "$window" "$1"; sleep 0.1; xdotool keyup --window "$window" "$1"
    sleep 1.2  # past the menu's Enter guard of 50 frames
}

launch_ms() {  # launch_ms WINDOW_NAME PROGRAM [ARGS...]: the median over the launches
    local i
    for i in $(seq "$launches"); do "$first_picture" "$@"; done | median
}

# idle NAME WINDOW_NAME "KEYS" PROGRAM [ARGS...]: starts the program, brings it to its
# screen with the keys, then sets cpu, xcpu (percent of a core over the idle time), rss
# (MB, two seconds after start) and passes (per second, from the kit's log).
idle() {
    local name=$1 window_name=$2 keys=$3 key
    shift 3
    rm -f Log.txt
    "$@" & local pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --name "^$window_name\$" | head -n 1)
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 2
    rss=$(rss_mb "$pid")
    for key in $keys; do press "$key"; done
    sleep 1
    local before xbefore
    before=$(cpu_ticks "$pid") xbefore=$(cpu_ticks "$XVFB_PID")
    sleep "$seconds"
    cpu=$(percent $(($(cpu_ticks "$pid") - before)))
    xcpu=$(percent $(($(cpu_ticks "$XVFB_PID") - xbefore)))
    kill -TERM "$pid"; wait "$pid" 2>/dev/null
    passes=$(sed -n 's/.*, \([0-9.]*\) per second;.*/\1/p' Log.txt 2>/dev/null | tail -n 1)
    printf '  %-24s %7s %% of a core   X server %6s %%   passes/s %s\n' \
        "$name" "$cpu" "$xcpu" "${passes:--}"
}

report() {  # report RENDERER_LABEL
    echo "== $1"
    local game_ms empty_ms
    game_ms=$(launch_ms DxLib "$game")
    empty_ms=$(launch_ms empty "$empty" --hidden-first)
    printf '  launch to picture: game %s ms, hidden-first SDL2 window %s ms: %sx\n' \
        "$game_ms" "$empty_ms" "$(ratio "$game_ms" "$empty_ms")"

    echo "  CPU over $seconds s idle:"
    idle "empty window, 60 Hz" empty "" "$empty"
    local empty_cpu=$cpu empty_rss=$rss
    idle "game, title" DxLib "" "$game"
    local title_cpu=$cpu game_rss=$rss
    grep -E 'renderer:|presenting|window shown' Log.txt | sed 's/^ */    log: /'
    idle "game, menu" DxLib "Return" "$game"
    local menu_cpu=$cpu
    idle "game, scene 0 page 1" DxLib "Return Return Down" "$game"
    local scene_cpu=$cpu
    idle "window of one picture" empty "" "$empty" --picture
    local picture_rss=$rss
    printf '  game / empty window CPU: title %s, menu %s, scene page %s\n' \
        "$(ratio "$title_cpu" "$empty_cpu")" "$(ratio "$menu_cpu" "$empty_cpu")" \
        "$(ratio "$scene_cpu" "$empty_cpu")"
    printf '  resident memory 2 s after start: game %s MB, empty window %s MB: %s MB more;\n' \
        "$game_rss" "$empty_rss" "$(awk -v a="$game_rss" -v b="$empty_rss" 'BEGIN {printf("%.1f", a - b)}')"
    printf '    a window of one picture %s MB\n' "$picture_rss"
}

(unset SDL_RENDER_DRIVER; report "Xvfb's default renderer")
(export SDL_RENDER_DRIVER=software; report "SDL_RENDER_DRIVER=software")
cd / && rm -rf "$work"
