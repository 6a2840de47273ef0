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
