# Sourced by the program tests: named checks, counted, and the closing line.
passed=0 failed=0
check() {  # check NAME COMMAND...
    local name=$1; shift
    if "$@"; then passed=$((passed + 1)); echo "ok: $name"
    else failed=$((failed + 1)); echo "FAILED: $name"; fi
}
finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

# A fresh working folder with its own XDG_RUNTIME_DIR and an empty 画像/, made current.
enter_fresh_folder() {
    work=$(mktemp -d)
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/画像"
    cd "$work" || exit 1
}
# The folder for screenshots made, then a fresh folder entered whose title picture is
# plain dark blue, with each picture named after it plain black.
#   enter_plain_folder SHOT_DIR [PICTURE ...]
enter_plain_folder() {
    mkdir -p "$1"
    enter_fresh_folder
    convert -size 640x480 xc:'#284060' 画像/top.png
    local name
    for name in "${@:2}"; do convert -size 640x480 xc:'#000000' "画像/$name.png"; done
}
# Starts the game and waits for its window, focused; sets pid and window.
start_game() {
    "$1" & pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --name '^DxLib$' | head -n 1)
    [ -n "$window" ] || { echo "FAILED: no window"; exit 1; }
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 0.5
}
# A key held for a few frames, so that one keyboard snapshot sees it down.
press() {
    xdotool keydown --window "$window" "$1"; sleep 0.1; xdotool keyup --window "$window" "$1"
    sleep 0.2
}

# Lines on each page of a scene file, one number per page: page_lines SOURCE_DIR NNN
page_lines() {
    python3 - "$1/scenes/catalogue/scene_$2.cpp" <<'PY'
import re, sys
for row in open(sys.argv[1], encoding='utf-8'):
    m = re.match(r'^\s*/\*\s*\d+\s*\*/\s*\{\{(.*)\}\}', row)
    if m:
        print(len(re.findall(r'"(?:[^"\\]|\\.)*"', m.group(1))))
PY
}
# A screenshot of the game's window into $shots/NAME.png.
shot() { import -window "$window" "$shots/$1.png"; }
# How many of the text rows at the given tops (y) hold white text on a screenshot:
# lit_rows NAME [Y...]; the dialogue box's rows (380, 410, 440) if none are given.
lit_rows() {
    local name=$1 rows=0 y n; shift
    local tops=("$@")
    [ ${#tops[@]} -gt 0 ] || tops=(380 410 440)
    for y in "${tops[@]}"; do
        n=$(convert "$shots/$name.png" -crop "600x24+20+$y" +repage \
            -fx '(r>0.9&&g>0.9&&b>0.9)?1:0' -format '%[fx:round(mean*w*h)]' info:)
        [ "$n" -gt 10 ] && rows=$((rows + 1))
    done
    echo "$rows"
}
