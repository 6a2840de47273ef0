#!/usr/bin/env bash
# The game's window on its two presentation paths, side by side, on one Xvfb display:
# SDL's software renderer into a plain window framebuffer (the game's default), and
# OpenGL (SDL_RENDER_DRIVER=opengl). On each path, next to SDL2 programs on the same path:
#   - launch to the first picture on screen: the game's title, and a program that makes
#     its window hidden, presents one 640 x 480 picture and then shows it (the median of
#     several launches);
#   - resident memory two seconds after start, the game's and that of a program that
#     shows one picture;
#   - CPU use and wake-ups per second (voluntary context switches of all the program's
#     threads) over SECONDS idle on the title, the menu and a scene page, next to an empty
#     window presenting at 60 Hz and a program showing one picture, with the X server's
#     CPU use alongside; the menu and the page also with MILFARNE_REST=off, the game as
#     it was before it rested;
#   - the time from a key press to the changed frame on screen, on a scene page at rest
#     and without rests (the median of several presses, read back with xwd);
#   - the passes per second that the game's kit counted and the display rate it paced to
#     (its Log.txt).
# Then the goals: memory at most 8 MB above the one-picture program and under 30 MB; the
# title within 1.3x that program's first picture; idle CPU on every screen below a third
# of the empty window's; passes per second within 1 % of the display's rate; at rest on
# the menu and a page at most 2 wake-ups a second and 0.1 % of a core; a key to the
# screen no slower than without rests.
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
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt/ {n += $2} END {print n + 0}'; }
now_ms() { date +%s%3N; }
rss_mb() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
percent() { awk -v t="$1" -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * t / hz / s}'; }
calc() { awk "BEGIN {printf \"%.2f\", $1}"; }
press() {
    xdotool keydown --window "$window" "$1"; sleep 0.1; xdotool keyup --window "$window" "$1"
    sleep 1.2  # past the menu's Enter guard of 50 frames
}

# The two paths, as the environment a player would set for each.
declare -A path_env=(
    [software]="SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"
    [opengl]="SDL_RENDER_DRIVER=opengl"
)
declare -A figure  # figure[PATH.NAME]

launch_ms() {  # launch_ms WINDOW_NAME PROGRAM [ARGS...]: the median over the launches
    local i
    for i in $(seq "$launches"); do "$first_picture" "$@"; done | median
}

# key_to_screen: the median time (ms) from pressing Down or Up on a scene page to the
# window showing a changed frame, over several presses, each read back with xwd.
key_to_screen() {
    local times=() i key before start shot
    for i in 1 2 3 4 5 6; do
        key=Down; [ $((i % 2)) -eq 0 ] && key=Up
        before=$(xwd -id "$window" -silent | md5sum)
        start=$(now_ms)
        xdotool keydown --window "$window" "$key"
        for _ in $(seq 200); do
            shot=$(xwd -id "$window" -silent | md5sum)
            [ "$shot" != "$before" ] && break
        done
        times+=($(( $(now_ms) - start )))
        xdotool keyup --window "$window" "$key"
        sleep 0.5
    done
    printf '%s\n' "${times[@]}" | median
}

# idle PATH NAME WINDOW_NAME "KEYS" PROGRAM [ARGS...]: starts the program, brings it to
# its screen with the keys, then records NAME.cpu and NAME.xcpu (percent of a core over
# the idle time), NAME.wakes (wake-ups per second), NAME.rss (MB, two seconds after start)
# and, from the kit's log, NAME.passes (per second) and NAME.rate (the display rate it
# paced to, per second). On a scene page, NAME.key: a key to the screen (ms).
idle() {
    local path=$1 name=$2 window_name=$3 keys=$4 key
    shift 4
    rm -f Log.txt
    "$@" & local pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --name "^$window_name\$" | head -n 1)
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 2
    figure[$path.$name.rss]=$(rss_mb "$pid")
    for key in $keys; do press "$key"; done
    sleep 1
    local before xbefore wbefore
    before=$(cpu_ticks "$pid") xbefore=$(cpu_ticks "$XVFB_PID") wbefore=$(wakeups "$pid")
    sleep "$seconds"
    figure[$path.$name.wakes]=$(calc "($(wakeups "$pid") - $wbefore) / $seconds")
    figure[$path.$name.cpu]=$(percent $(($(cpu_ticks "$pid") - before)))
    figure[$path.$name.xcpu]=$(percent $(($(cpu_ticks "$XVFB_PID") - xbefore)))
    [[ $name == scene* ]] && figure[$path.$name.key]=$(key_to_screen)
    kill -TERM "$pid"; wait "$pid" 2>/dev/null
    [ -f Log.txt ] || return 0
    figure[$path.$name.passes]=$(sed -n 's/.*, \([0-9.]*\) per second;.*/\1/p' Log.txt | tail -n 1)
    local period
    period=$(sed -n -e 's/.*frame period \([0-9.]*\) ms.*/\1/p' \
        -e 's/.*pacing frames in the kit, \([0-9.]*\) ms.*/\1/p' Log.txt | tail -n 1)
    [ -n "$period" ] && figure[$path.$name.rate]=$(calc "1000 / $period")
    figure[$path.log]=$(grep -E 'renderer:|presenting' Log.txt | sed 's/^ *[0-9.]*: //' | paste -sd ';')
}

measure() {  # measure PATH
    local path=$1
    # shellcheck disable=SC2086
    export ${path_env[$path]}
    figure[$path.launch.game]=$(launch_ms DxLib "$game")
    figure[$path.launch.picture]=$(launch_ms empty "$empty" --hidden-first --picture)
    idle "$path" empty empty "" "$empty"
    idle "$path" picture empty "" "$empty" --picture
    idle "$path" title DxLib "" "$game"
    idle "$path" menu DxLib "Return" "$game"
    idle "$path" scene DxLib "Return Return Down" "$game"
    export MILFARNE_REST=off
    idle "$path" menu_running DxLib "Return" "$game"
    idle "$path" scene_running DxLib "Return Return Down" "$game"
    unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION MILFARNE_REST
}

paths=(software opengl)
for path in "${paths[@]}"; do (measure "$path"; declare -p figure >"$work/$path.figures"); done
for path in "${paths[@]}"; do
    # shellcheck disable=SC1090
    eval "$(sed 's/^declare -A figure=/figure+=/' "$work/$path.figures")"
done

f() { echo "${figure[$1]:--}"; }
row() {  # row LABEL KEY_SUFFIX [UNIT]
    printf '%-44s' "$1"
    for path in "${paths[@]}"; do printf ' %16s' "$(f "$path.$2")${3:-}"; done
    echo
}
both() {  # both LABEL EXPRESSION_WITH_@ : the expression per path, @ standing for PATH.
    printf '%-44s' "$1"
    for path in "${paths[@]}"; do
        local expression=${2//@/$path} value
        value=$(eval "echo \"$expression\"")
        printf ' %16s' "$value"
    done
    echo
}

echo "== Presentation paths side by side, CPU over $seconds s idle, $launches launches"
printf '%-44s %16s %16s\n' "" "software (default)" "OpenGL"
row "launch to the title on screen (ms)" launch.game
row "launch to one picture, SDL2 program (ms)" launch.picture
both "  title / one picture" '$(calc "$(f @.launch.game) / $(f @.launch.picture)")x'
row "resident memory, game (MB)" title.rss
row "resident memory, one-picture program (MB)" picture.rss
both "  game - one-picture program (MB)" '$(calc "$(f @.title.rss) - $(f @.picture.rss)")'
row "idle CPU, empty window at 60 Hz (%)" empty.cpu
row "idle CPU, title (%)" title.cpu
row "idle CPU, menu (%)" menu.cpu
row "idle CPU, scene page (%)" scene.cpu
row "idle CPU, menu without rests (%)" menu_running.cpu
row "idle CPU, scene page without rests (%)" scene_running.cpu
row "wake-ups per second, empty window at 60 Hz" empty.wakes
row "wake-ups per second, one-picture program" picture.wakes
row "wake-ups per second, title" title.wakes
row "wake-ups per second, menu" menu.wakes
row "wake-ups per second, scene page" scene.wakes
row "wake-ups per second, menu without rests" menu_running.wakes
row "wake-ups per second, page without rests" scene_running.wakes
row "a key to the screen, page at rest (ms)" scene.key
row "a key to the screen, without rests (ms)" scene_running.key
row "X server CPU, empty window at 60 Hz (%)" empty.xcpu
row "X server CPU, title (%)" title.xcpu
row "X server CPU, menu (%)" menu.xcpu
row "X server CPU, scene page (%)" scene.xcpu
row "passes per second, title" title.passes
row "passes per second, menu" menu.passes
row "passes per second, scene page" scene.passes
row "display rate paced to, title (per second)" title.rate
row "display rate paced to, scene page" scene.rate
for path in "${paths[@]}"; do echo "  $path log: $(f "$path.log")"; done

echo "== Goals"
g() { local v; v=$(f "$1"); [ "$v" = - ] && v=-1; echo "$v"; }  # a missing figure misses
goal() {  # goal PATH TEXT AWK_CONDITION
    if awk "BEGIN {exit !($3)}"; then echo "  met     $1: $2"; else echo "  MISSED  $1: $2"; fi
}
for path in "${paths[@]}"; do
    rss=$(g "$path.title.rss") picture_rss=$(g "$path.picture.rss")
    goal "$path" "memory at most 8 MB above the one-picture program, and under 30 MB" \
        "$rss >= 0 && $rss - $picture_rss <= 8 && $rss < 30"
    goal "$path" "title within 1.3x the one-picture program's first picture" \
        "$(g "$path.launch.game") >= 0 && $(g "$path.launch.game") <= 1.3 * $(g "$path.launch.picture")"
    for screen in title menu scene; do
        cpu=$(g "$path.$screen.cpu") passes=$(g "$path.$screen.passes") rate=$(g "$path.$screen.rate")
        goal "$path" "idle CPU on the $screen below a third of the empty window's" \
            "$cpu >= 0 && $cpu < $(g "$path.empty.cpu") / 3"
        goal "$path" "passes per second on the $screen within 1 % of the display rate" \
            "$passes >= 0 && $rate > 0 && ($passes - $rate) ^ 2 <= (0.01 * $rate) ^ 2"
    done
    for screen in menu scene; do
        wakes=$(g "$path.$screen.wakes") cpu=$(g "$path.$screen.cpu")
        goal "$path" "at rest on the $screen at most 2 wake-ups a second and 0.1 % of a core" \
            "$wakes >= 0 && $wakes <= 2 && $cpu >= 0 && $cpu <= 0.1"
    done
    goal "$path" "a key to the screen at rest no slower than without rests (5 ms allowed)" \
        "$(g "$path.scene.key") >= 0 && $(g "$path.scene.key") <= $(g "$path.scene_running.key") + 5"
done
cd / && rm -rf "$work"
