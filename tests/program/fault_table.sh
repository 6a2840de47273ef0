#!/usr/bin/env bash
# The fault table: the real program started the way a hostile or clumsy player leaves
# things, one row per fault, each in a working folder and XDG_RUNTIME_DIR of its own
# (and a HOME of its own, where the lock falls back to). A row plants its fault, starts
# the game, and checks what must happen; the window is then closed or the game signalled,
# and it must end with exit code 0.
# Usage: fault_table.sh GAME WM_CLOSE PICTURE_FOLDER NO_FONT_CONFIG SHOT_DIR SIGNAL_AT_LOCK
#        (run under with_xvfb.sh)
set -uo pipefail

game=$(realpath "$1") wm_close=$(realpath "$2") pictures=$(realpath "$3")
no_font_config=$(realpath "$4") shots=$(realpath -m "$5") signal_at_lock=$(realpath "$6")
source "$(dirname "$0")/check.sh"
mkdir -p "$shots"
root=$(xwininfo -root | awk '/Window id/ {print $4}')

# ---- The table ---------------------------------------------------------------------
# row           what is planted
rows=(
    "fifo_log       Log.txt is a FIFO with no reader"
    "huge_picture   the title picture is a 20000 x 20000 PNG"
    "largest_pictures all eight pictures are valid 4096 x 4096 PNGs, then 1280 x 1280 ones"
    "truncated      the title picture is cut off after 2000 bytes"
    "directory      a folder stands where the title picture belongs"
    "chunk_title    the title picture has a tEXt chunk claiming 2^31-1 bytes"
    "chunk_stage    the stage picture's bKGD chunk claims the file's whole size"
    "pictures_home  an installed game started from a home whose 画像 holds other pictures"
    "nothing_found  no pictures anywhere, and a folder named Log.txt where the log goes"
    "state_open     XDG_STATE_HOME is a folder everyone may write into, without a sticky bit"
    "runtime_gone   XDG_RUNTIME_DIR names a folder that does not exist"
    "runtime_file   XDG_RUNTIME_DIR names a file"
    "runtime_open   XDG_RUNTIME_DIR is a folder everyone may write into"
    "no_lock_place  no runtime folder and no HOME: the lock in the temporary folder"
    "no_lock_at_all no runtime folder, no HOME and TMPDIR a file: no lock anywhere"
    "no_display     DISPLAY is not set"
    "no_font        fontconfig knows no font with Japanese glyphs"
    "broken_font    fontconfig's best Japanese font is a file cut short after it was cached"
    "instant_tap    keys pressed and released at once (xdotool key), as remote desktops do"
    "focus_held     a key held while a window manager moves focus away and back"
    "small_screen   the screen is 320 x 240, smaller than the window"
    "small_screen_wm the screen is 320 x 240 and openbox frames the window with a title bar"
    "display_lost   the X server goes away while the game runs"
    "stopped        the game is stopped (SIGSTOP) for 3 s and goes on (SIGCONT)"
    "sighup         the terminal closes (SIGHUP)"
    "sighup_still   SIGHUP while the window stands still without focus"
    "sigterm        SIGTERM"
    "sigint         SIGINT (Ctrl+C)"
    "signal_at_start SIGTERM while the game takes its lock, before its window opens"
)

# ---- Helpers ----------------------------------------------------------------------

# A fresh working folder with the game's pictures, its own runtime folder and HOME.
fresh_case() {
    work=$(mktemp -d)
    export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home TMPDIR=$work/tmp
    unset XDG_CACHE_HOME XDG_STATE_HOME
    mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME" "$TMPDIR"
    cp -r "$pictures" "$work/画像"
    cd "$work" || exit 1
}

# Starts a copy in the background, its standard error kept in the named file; sets pid
# and window (empty when no window appeared within 10 s).
launch() {  # launch STDERR_FILE [ENV=VALUE...]
    local errors=$1; shift
    env "$@" "$game" 2>"$errors" & pid=$!
    launched+=("$pid")
    window=$(timeout 10 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^DxLib$' |
             head -n 1)
}

# Waits up to 5 s for a copy to end; its exit code, 137 when it had to be killed.
exit_code_of() {  # exit_code_of PID
    local _
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$1" 2>/dev/null && kill -9 "$1"
    wait "$1"
}

close_window() {  # closes the window of the copy in pid; sets rc
    "$wm_close" "${window:-0}"
    exit_code_of "$pid"; rc=$?
}

# The window's picture; with no window, no file (import would wait for a click).
screenshot() {  # screenshot FILE
    rm -f "$1"
    [ -n "$window" ] && import -window "$window" "$1"
}

lines_in() { [ -s "$1" ] && wc -l <"$1" || echo 0; }
log_lines_with() { grep -c -- "$1" Log.txt 2>/dev/null || true; }

# White pixels in a rectangle of the window: FILE W H X Y. Text is white.
white() { convert "$1" -crop "$2x$3+$4+$5" +repage -fx '(r>0.9&&g>0.9&&b>0.9)?1:0' \
    -format '%[fx:round(mean*w*h)]' info:; }

title_text_shows() {  # title_text_shows SCREENSHOT
    [ "$(white "$1" 300 20 80 100)" -gt 20 ] && [ "$(white "$1" 300 20 80 180)" -gt 20 ]
}

press() {
    xdotool keydown --window "$window" "$1"; sleep 0.1; xdotool keyup --window "$window" "$1"
    sleep 0.3
}

# A valid PNG of the given size, one bit per pixel, all black: small on disk, huge once
# decoded.
write_png() {  # write_png PATH WIDTH HEIGHT
    python3 - "$@" <<'EOF'
import struct, sys, zlib
path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
row = bytes(1 + (width + 7) // 8)
packer = zlib.compressobj(9)
pixels = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()
with open(path, "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n")
    out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 1, 0, 0, 0, 0)))
    out.write(chunk(b"IDAT", pixels))
    out.write(chunk(b"IEND", b""))
EOF
}

# Breaks one chunk of a PNG: "text" adds a tEXt chunk after IHDR that claims 2^31-1
# bytes, "bkgd" sets the bKGD chunk's length to the file's size.
break_chunk() {  # break_chunk PATH text|bkgd
    python3 - "$@" <<'EOF'
import struct, sys
path, how = sys.argv[1], sys.argv[2]
data = bytearray(open(path, "rb").read())
if how == "text":
    data[33:33] = struct.pack(">I", 0x7FFFFFFF) + b"tEXtComment\0" + b"x" * 64
else:
    at = data.index(b"bKGD") - 4
    data[at:at + 4] = struct.pack(">I", len(data))
open(path, "wb").write(bytes(data))
EOF
}

# A copy that runs with a window and is closed with exit code 0.
runs_and_closes() {  # runs_and_closes ROW [ENV=VALUE...]
    local row=$1; shift
    launch "$work/stderr" "$@"
    check "$row: the window appears" test -n "$window"
    close_window
    check "$row: closing the window ends the game with exit code 0" test "$rc" -eq 0
}

# ---- The rows ---------------------------------------------------------------------

row_fifo_log() {
    mkfifo Log.txt
    runs_and_closes fifo_log
    check "fifo_log: Log.txt is still the FIFO, untouched" test -p Log.txt
}

row_huge_picture() {
    write_png 画像/top.png 20000 20000
    echo "huge_picture: 画像/top.png is $(stat -c %s 画像/top.png) bytes"
    launch "$work/stderr"
    check "huge_picture: the window appears" test -n "$window"
    xdotool windowfocus --sync "${window:-0}" 2>/dev/null || true
    sleep 0.5
    import -window "${window:-0}" "$shots/fault_huge_picture_title.png"
    check "huge_picture: the title still shows its title and subtitle" \
        title_text_shows "$shots/fault_huge_picture_title.png"
    check "huge_picture: the log refuses it with its size" \
        grep -q '"画像/top.png" failed: 20000 x 20000 pixels' Log.txt
    # Title to menu, then twice more into a scene and back: three visits to the menu,
    # each of which asks for the title picture again.
    press Return
    local visit
    for visit in 2 3; do
        sleep 1.2  # past the menu's Enter guard
        press Return
        press Escape
    done
    sleep 0.3
    import -window "${window:-0}" "$shots/fault_huge_picture_menu.png"
    check "huge_picture: the menu shows its titles after the third visit" \
        test "$(white "$shots/fault_huge_picture_menu.png" 500 300 90 60)" -gt 500
    check "huge_picture: one log line for the picture after three menu visits" \
        test "$(log_lines_with '"画像/top.png"')" -eq 1
    close_window
    check "huge_picture: closing gives exit code 0" test "$rc" -eq 0
}

# Every picture at its largest: each is decoded whole before it is drawn. Where the
# stage's pictures show (scene 0's second page), the time from the key to the page and
# the game's peak memory are printed.
to_stage_page() {  # to_stage_page ROW: from the title to scene 0's second page
    local row=$1 start
    [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null
    press Return
    sleep 1.2  # past the menu's Enter guard
    press Return
    start=$(date +%s.%N)
    press Return
    # The page is up once the box shows its text; at most 20 s.
    local waited
    for waited in $(seq 100); do
        screenshot "$work/page.png"
        [ "$(white "$work/page.png" 560 60 40 380)" -gt 20 ] && break
        sleep 0.2
    done
    echo "$row: the stage page is up $(awk -v s="$start" -v e="$(date +%s.%N)" \
        'BEGIN { printf "%.2f", e - s - 0.4 }') s after its key (the press's own 0.4 s left out)"
    echo "$row: the game's peak memory: $(awk '/VmHWM/ {print $2, $3}' "/proc/$pid/status")"
}

# The memory bound holds for the game as players build it; AddressSanitizer's shadow
# memory and quarantine add more than the bound itself, so there it is only printed.
under_150_mb() {  # under_150_mb WHAT PEAK_KB
    if [ -n "${ASAN_OPTIONS:-}" ]; then
        echo "$1: not checked under the sanitizers"
        return
    fi
    check "$1" test "${2:-999999}" -lt 153600
}

row_largest_pictures() {
    local name
    for name in 画像/*.png; do write_png "$name" 4096 4096; done
    launch "$work/stderr"
    check "largest_pictures: the window appears" test -n "$window"
    to_stage_page largest_pictures
    check "largest_pictures: the stage page shows its text" \
        test "$(white "$work/page.png" 560 60 40 380)" -gt 20
    local refused
    refused=$(grep -c 'failed: 4096 x 4096 pixels, larger than the 1280 x 1280' Log.txt)
    echo "largest_pictures: $refused pictures refused"
    check "largest_pictures: each picture shown so far is refused with its size" \
        test "$refused" -ge 4
    local peak
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    under_150_mb "largest_pictures: the game stays under 150 MB (peak ${peak:-?} kB)" "$peak"
    close_window
    check "largest_pictures: closing gives exit code 0" test "$rc" -eq 0

    # The largest the game takes, each one shown.
    for name in 画像/*.png; do convert -size 1280x1280 xc: +noise Random "PNG32:$name"; done
    launch "$work/stderr"
    check "largest_pictures: with 1280 x 1280 pictures the window appears" test -n "$window"
    to_stage_page largest_pictures_1280
    check "largest_pictures: no 1280 x 1280 picture is refused" \
        test "$(grep -c 'failed' Log.txt)" -eq 0
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    under_150_mb "largest_pictures: with 1280 x 1280 pictures under 150 MB (peak ${peak:-?} kB)" \
        "$peak"
    close_window
    check "largest_pictures: closing again gives exit code 0" test "$rc" -eq 0
}

row_truncated() {
    head -c 2000 "$pictures/top.png" >画像/top.png
    launch "$work/stderr"
    check "truncated: the window appears" test -n "$window"
    sleep 0.5
    import -window "${window:-0}" "$shots/fault_truncated.png"
    check "truncated: the title text shows" title_text_shows "$shots/fault_truncated.png"
    check "truncated: the log says the picture failed" grep -q '"画像/top.png" failed: ' Log.txt
    close_window
    check "truncated: closing gives exit code 0" test "$rc" -eq 0
}

row_directory() {
    rm 画像/top.png && mkdir 画像/top.png
    runs_and_closes directory
    check "directory: the log says it is no regular file" \
        grep -q '"画像/top.png" failed: not a regular file' Log.txt
}

# After a broken picture the game still shows its window and ends when closed, and the
# next start runs as well.
broken_picture_refused() {  # broken_picture_refused ROW PICTURE
    local row=$1 picture=$2
    check "$row: the log refuses $picture with the reason" \
        grep -q "\"$picture\" failed: chunk " Log.txt
    check "$row: standard error holds no decoder warnings" test "$(lines_in "$work/stderr")" -eq 0
    close_window
    check "$row: closing the window ends the game with exit code 0" test "$rc" -eq 0
    launch "$work/stderr2"
    check "$row: a second start after that shows its window" test -n "$window"
    close_window
    check "$row: and closes with exit code 0" test "$rc" -eq 0
}

row_chunk_title() {
    break_chunk 画像/top.png text
    launch "$work/stderr"
    check "chunk_title: the window appears" test -n "$window"
    sleep 0.5
    screenshot "$shots/fault_chunk_title.png"
    check "chunk_title: the title text shows" title_text_shows "$shots/fault_chunk_title.png"
    broken_picture_refused chunk_title 画像/top.png
}

# The stage picture is loaded when the first scene turns to its second page.
row_chunk_stage() {
    break_chunk 画像/hik_ooubil2f.png bkgd
    launch "$work/stderr"
    check "chunk_stage: the window appears" test -n "$window"
    [ -z "$window" ] || xdotool windowfocus --sync "$window" 2>/dev/null
    press Return
    sleep 1.2  # past the menu's Enter guard
    press Return
    press Return
    sleep 0.5
    screenshot "$shots/fault_chunk_stage.png"
    check "chunk_stage: the second page's text shows in the dialogue box" \
        test "$(white "$shots/fault_chunk_stage.png" 560 90 40 370)" -gt 100
    broken_picture_refused chunk_stage 画像/hik_ooubil2f.png
}

# An installed copy (the executable in PREFIX/games, its pictures in
# PREFIX/share/games/milfarne) started from the player's home, which holds a Pictures
# folder named 画像 with a green picture named like the title picture.
row_pictures_home() {
    local prefix=$work/prefix
    mkdir -p "$prefix/games" "$prefix/share/games/milfarne"
    cp "$game" "$prefix/games/milfarne"
    mv 画像 "$prefix/share/games/milfarne/"
    mkdir 画像
    convert -size 640x480 xc:'#00FF00' 画像/top.png
    game=$prefix/games/milfarne
    launch "$work/stderr"
    check "pictures_home: the window appears" test -n "$window"
    sleep 0.5
    screenshot "$shots/fault_pictures_home.png"
    local green
    green=$(convert "$shots/fault_pictures_home.png" -fx '(g>0.9&&r<0.1&&b<0.1)?1:0' \
        -format '%[fx:round(mean*w*h)]' info: 2>/dev/null)
    check "pictures_home: the title shows the installed picture, not the home's" \
        test "${green:-1}" -eq 0
    close_window
    check "pictures_home: closing gives exit code 0" test "$rc" -eq 0
    check "pictures_home: no Log.txt in the working folder" test ! -e Log.txt
    local log=$HOME/.local/state/milfarne/Log.txt
    check "pictures_home: the log, in the state folder, names the installed folder" \
        grep -q "pictures in the installed data folder $prefix/share/games/milfarne" "$log"
}

row_nothing_found() {
    rm -r 画像
    mkdir Log.txt
    runs_and_closes nothing_found
    echo "nothing_found: standard error: $(cat "$work/stderr")"
    check "nothing_found: standard error names the places with no pictures, once" \
        test "$(grep -c "^milfarne: no pictures: none in $work/画像 nor in " "$work/stderr")" -eq 1
    check "nothing_found: standard error says no log is written, once" \
        test "$(grep -c '^milfarne: no log is written: ./Log.txt: ' "$work/stderr")" -eq 1
}

# An installed copy, whose log goes to the state folder, with a state base that other
# users may write into: no log there, and standard error says why. With the sticky bit,
# as /tmp has, the base is safe and the log is written.
row_state_open() {
    local prefix=$work/prefix
    mkdir -p "$prefix/games" "$prefix/share/games/milfarne"
    cp "$game" "$prefix/games/milfarne"
    mv 画像 "$prefix/share/games/milfarne/"
    game=$prefix/games/milfarne
    mkdir -m 777 "$work/shared"
    chmod 777 "$work/shared"
    runs_and_closes state_open XDG_STATE_HOME="$work/shared"
    echo "state_open: standard error: $(cat "$work/stderr")"
    check "state_open: standard error says the base is unsafe, once" \
        test "$(grep -c "^milfarne: no log is written: $work/shared: other users may write into it (no sticky bit), so it is unsafe" "$work/stderr")" -eq 1
    check "state_open: nothing is made in the base" test -z "$(ls -A "$work/shared")"
    chmod 1777 "$work/shared"
    runs_and_closes state_open XDG_STATE_HOME="$work/shared"
    check "state_open: in a sticky base the log is written" \
        grep -q 'kit started' "$work/shared/milfarne/Log.txt"
}

# The lock falls back to $HOME/.cache/milfarne: a second copy still finds it held, and
# the lock file, which nothing else would clear, goes when the first copy ends.
second_copy_finds_the_lock() {  # second_copy_finds_the_lock ROW
    local row=$1
    launch "$work/stderr"
    check "$row: the window appears" test -n "$window"
    check "$row: the lock is in the cache folder" grep -q "single-copy lock: $HOME/.cache/" Log.txt
    timeout 10 "$game" 2>"$work/stderr2"; local second=$?
    check "$row: a second copy exits 0" test "$second" -eq 0
    check "$row: a second copy says, in one line, that the game is already running" \
        bash -c "[ \$(wc -l <'$work/stderr2') -eq 1 ] && grep -q '^milfarne: the game is already running' '$work/stderr2'"
    check "$row: a second copy maps no window" \
        test "$(xdotool search --onlyvisible --name '^DxLib$' | wc -l)" -eq 1
    check "$row: the first copy's log is whole" grep -q 'kit started' Log.txt
    close_window
    check "$row: closing the first copy gives exit code 0" test "$rc" -eq 0
    check "$row: the lock file is gone" test ! -e "$HOME/.cache/milfarne/milfarne.lock"
}

row_runtime_gone() {
    export XDG_RUNTIME_DIR=$work/gone
    second_copy_finds_the_lock runtime_gone
}

row_runtime_file() {
    export XDG_RUNTIME_DIR=$work/file
    echo x >"$XDG_RUNTIME_DIR"
    second_copy_finds_the_lock runtime_file
}

row_runtime_open() {
    export XDG_RUNTIME_DIR=$work/open
    mkdir -m 777 "$XDG_RUNTIME_DIR"
    second_copy_finds_the_lock runtime_open
}

# The last resort: a folder of the user's own in the temporary folder.
row_no_lock_place() {
    export XDG_RUNTIME_DIR=$work/gone
    unset HOME
    launch "$work/stderr"
    check "no_lock_place: the window appears" test -n "$window"
    check "no_lock_place: the lock is in the temporary folder" \
        grep -q "single-copy lock: $TMPDIR/milfarne-$(id -u)/milfarne.lock" Log.txt
    timeout 10 "$game" 2>"$work/stderr2"; local second=$?
    check "no_lock_place: a second copy exits 0" test "$second" -eq 0
    check "no_lock_place: a second copy maps no window" \
        test "$(xdotool search --onlyvisible --name '^DxLib$' | wc -l)" -eq 1
    close_window
    check "no_lock_place: closing gives exit code 0" test "$rc" -eq 0
    check "no_lock_place: the lock file is gone" test ! -e "$TMPDIR/milfarne-$(id -u)/milfarne.lock"
}

# With no lock two copies run; each says so on standard error, and the second adds to
# Log.txt instead of cutting it short.
row_no_lock_at_all() {
    export XDG_RUNTIME_DIR=$work/gone TMPDIR=$work/file
    echo x >"$TMPDIR"
    unset HOME
    launch "$work/stderr"
    local first=$pid first_window=$window
    check "no_lock_at_all: the first window appears" test -n "$first_window"
    check "no_lock_at_all: the log says there is no lock" grep -q 'running without it' Log.txt
    echo "no_lock_at_all: standard error: $(cat "$work/stderr")"
    check "no_lock_at_all: standard error says so in one line" \
        test "$(grep -c 'nowhere to keep the lock' "$work/stderr")" -eq 1
    launch "$work/stderr2"
    check "no_lock_at_all: a second copy runs too" test -n "$window"
    check "no_lock_at_all: Log.txt keeps the first copy's start" \
        test "$(log_lines_with 'kit started')" -eq 2
    close_window
    check "no_lock_at_all: the second copy closes with exit code 0" test "$rc" -eq 0
    pid=$first window=$first_window
    close_window
    check "no_lock_at_all: the first copy closes with exit code 0" test "$rc" -eq 0
}

row_no_display() {
    local start=$(date +%s%N)
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$game" 2>"$work/stderr"
    rc=$?
    echo "no_display: exit $rc after $(( ($(date +%s%N) - start) / 1000000 )) ms;" \
         "standard error: $(cat "$work/stderr")"
    check "no_display: exit code 0" test "$rc" -eq 0
    check "no_display: one line on standard error" test "$(lines_in "$work/stderr")" -eq 1
    check "no_display: the line names the missing display" grep -q '^milfarne: no display' \
        "$work/stderr"
}

row_no_font() {
    runs_and_closes no_font FONTCONFIG_FILE="$no_font_config"
    echo "no_font: standard error: $(cat "$work/stderr")"
    check "no_font: one line on standard error" test "$(lines_in "$work/stderr")" -eq 1
    check "no_font: it names the Debian package with a Japanese font" \
        grep -q 'fonts-ipafont-gothic' "$work/stderr"
}

# A copy of a Japanese font, named first for the game's face, is cut short after
# fontconfig cached it: fontconfig still offers it, but it cannot draw.
row_broken_font() {
    local fonts=$work/fonts conf=$work/fonts.conf
    mkdir "$fonts"
    cp "$(fc-match -f '%{file}' 'IPAGothic:lang=ja')" "$fonts/broken.ttf"
    cat >"$conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$fonts</dir>
  <match target="scan">
    <test name="file"><string>$fonts/broken.ttf</string></test>
    <edit name="family" mode="assign"><string>Broken Gothic</string></edit>
  </match>
  <alias binding="strong">
    <family>ＭＳ ゴシック</family>
    <prefer><family>Broken Gothic</family></prefer>
  </alias>
</fontconfig>
EOF
    FONTCONFIG_FILE=$conf fc-cache "$fonts"
    check "broken_font: fontconfig's best match is the planted font" test \
        "$(FONTCONFIG_FILE=$conf fc-match -f '%{file}' 'ＭＳ ゴシック:lang=ja')" = "$fonts/broken.ttf"
    truncate -s 20000 "$fonts/broken.ttf"
    launch "$work/stderr" FONTCONFIG_FILE="$conf"
    check "broken_font: the window appears" test -n "$window"
    sleep 0.5
    screenshot "$shots/fault_broken_font.png"
    check "broken_font: the title text shows" title_text_shows "$shots/fault_broken_font.png"
    check "broken_font: the log says the broken font was skipped and why" \
        grep -q "skipping $fonts/broken.ttf (index 0): it " Log.txt
    check "broken_font: nothing on standard error" test "$(lines_in "$work/stderr")" -eq 0
    close_window
    check "broken_font: closing gives exit code 0" test "$rc" -eq 0
}

# Whether the window's picture changed: takes a new screenshot into NEW and compares it
# with OLD.
screen_changed() {  # screen_changed OLD NEW
    screenshot "$2"
    [ "$(compare -metric AE "$1" "$2" null: 2>&1)" != 0 ]
}

# Each tap is a key press and release with no time between them.
row_instant_tap() {
    launch "$work/stderr"
    check "instant_tap: the window appears" test -n "$window"
    [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null
    sleep 0.3
    xdotool key --window "$window" Return
    sleep 1.5  # past the menu's Enter guard
    xdotool key --window "$window" Return
    sleep 0.5
    screenshot "$work/tap0.png"
    local tap turned=0
    for tap in 1 2 3 4 5 6 7 8 9 10; do
        xdotool key --window "$window" Down
        sleep 0.3
        if screen_changed "$work/tap$((tap - 1)).png" "$work/tap$tap.png"; then
            turned=$((turned + 1))
        fi
    done
    cp "$work/tap10.png" "$shots/fault_instant_tap.png" 2>/dev/null
    echo "instant_tap: $turned of 10 taps of Down turned a page"
    check "instant_tap: every tap turned a page" test "$turned" -eq 10
    close_window
    check "instant_tap: closing gives exit code 0" test "$rc" -eq 0
}

# Down held in a scene while a window manager gives focus to another window and back.
# The page turned once when Down went down, and must not turn again when focus returns
# (the keys' state comes back a few frames after focus does).
row_focus_held() {
    openbox >/dev/null 2>&1 & local wm=$!
    sleep 1
    launch "$work/stderr"
    check "focus_held: the window appears" test -n "$window"
    [ -n "$window" ] && xdotool windowactivate --sync "$window" 2>/dev/null
    sleep 0.3
    press Return
    sleep 1.2  # past the menu's Enter guard
    press Return
    sleep 0.3
    xdotool keydown Down  # through XTEST: held on the server, as by a finger
    sleep 0.5
    screenshot "$work/held.png"
    xmessage -center other & local other=$!
    local other_window
    other_window=$(timeout 10 xdotool search --sync --name '^xmessage$' | head -n 1)
    [ -n "$other_window" ] && xdotool windowactivate --sync "$other_window"
    sleep 0.5
    xdotool windowactivate --sync "$window"
    sleep 0.7
    local again=no
    screen_changed "$work/held.png" "$work/back.png" && again=yes
    xdotool keyup Down
    cp "$work/back.png" "$shots/fault_focus_held.png" 2>/dev/null
    check "focus_held: no page turns when focus comes back with Down held" test "$again" = no
    sleep 0.5
    press Down
    check "focus_held: a fresh press turns the page after that" \
        screen_changed "$work/back.png" "$work/fresh.png"
    close_window
    check "focus_held: closing gives exit code 0" test "$rc" -eq 0
    kill "$other" "$wm"
    wait "$other" "$wm" 2>/dev/null
}

# Starts an X server of the row's own with the given screen; sets DISPLAY and xvfb_pid.
own_display() {  # own_display WxHxDEPTH
    local fifo=$work/display_fifo number
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 & xvfb_pid=$!
    read -r -t 20 number <"$fifo"
    export DISPLAY=:$number
}

row_small_screen() {
    own_display 320x240x24
    launch "$work/stderr"
    check "small_screen: the window appears" test -n "$window"
    local size
    size=$(timeout 5 xwininfo -id "${window:-0}" 2>/dev/null |
           awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    echo "small_screen: the window is $size"
    check "small_screen: the window fits the screen, the aspect kept" test "$size" = 320x240
    [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null
    press Return
    sleep 1.2  # past the menu's Enter guard
    press Return
    press Return  # the first scene's second page, on the stage
    sleep 0.5
    screenshot "$shots/fault_small_screen.png"
    # The dialogue box's text, scaled down, lies in the window's lowest fifth.
    check "small_screen: the dialogue box's text shows" \
        test "$(white "$shots/fault_small_screen.png" 280 40 20 190)" -gt 20
    close_window
    check "small_screen: closing gives exit code 0" test "$rc" -eq 0
    kill "$xvfb_pid"
}

# As small_screen, under a window manager whose frame has a title bar: the window and
# its frame fit the screen, and the dialogue box's lowest line is on it.
row_small_screen_wm() {
    own_display 320x240x24
    HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 & local wm=$!
    sleep 1
    launch "$work/stderr"
    check "small_screen_wm: the window appears" test -n "$window"
    sleep 1
    local geometry
    geometry=$(timeout 5 xwininfo -id "${window:-0}" 2>/dev/null | awk '
        /Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    echo "small_screen_wm: the window (x y width height): $geometry"
    grep 'work area' Log.txt
    local x y w h
    read -r x y w h <<<"$geometry"
    check "small_screen_wm: the window is on the screen whole" \
        test "${x:-0}" -ge 0 -a "${y:-0}" -ge 1 -a $((${x:-0} + ${w:-999})) -le 320 \
             -a $((${y:-0} + ${h:-999})) -le 240
    check "small_screen_wm: the aspect is kept" test $((${w:-0} * 3)) -eq $((${h:-1} * 4))
    [ -n "$window" ] && xdotool windowactivate --sync "$window" 2>/dev/null
    press Return
    sleep 1.2  # past the menu's Enter guard
    local page
    for page in 1 2 3 4; do press Return; done  # scene 0's third page of words: three lines
    sleep 0.5
    import -window root "$shots/fault_small_screen_wm.png"
    # The box's three lines stand about 386, 418 and 450 of the frame's 480 rows down; each
    # band must show white text on the screen itself.
    local row lit=0
    for row in 386 418 450; do
        [ "$(white "$shots/fault_small_screen_wm.png" "${w:-1}" $((${h:-0} * 16 / 480)) \
            "${x:-0}" $((${y:-0} + ${h:-0} * (row - 8) / 480)))" -gt 5 ] && lit=$((lit + 1))
    done
    echo "small_screen_wm: $lit of 3 rows of text on screen"
    check "small_screen_wm: every line of the page is on screen" test "$lit" -eq 3
    close_window
    check "small_screen_wm: closing gives exit code 0" test "$rc" -eq 0
    kill "$wm" "$xvfb_pid"
}

row_display_lost() {
    own_display 1024x768x24
    launch "$work/stderr"
    check "display_lost: the window appears" test -n "$window"
    kill "$xvfb_pid"
    exit_code_of "$pid"; rc=$?
    echo "display_lost: exit $rc; standard error: $(cat "$work/stderr")"
    check "display_lost: the game ends with exit code 0" test "$rc" -eq 0
    check "display_lost: standard error says the display went away" \
        grep -q '^milfarne: the display went away' "$work/stderr"
    check "display_lost: the log's last line says the display was lost" \
        bash -c "tail -n 1 Log.txt | grep -q 'the display was lost'"
}

row_stopped() {
    launch "$work/stderr"
    check "stopped: the window appears" test -n "$window"
    sleep 1
    kill -s STOP "$pid"
    sleep 3
    kill -s CONT "$pid"
    sleep 1
    close_window
    check "stopped: closing gives exit code 0" test "$rc" -eq 0
    local line still
    line=$(grep 'passes: ' Log.txt)
    echo "stopped: $line"
    still=$(sed -n 's/.*(\([0-9.]*\) s standing still).*/\1/p' <<<"$line")
    check "stopped: the 3 s stopped are counted as standing still, not running" \
        awk -v s="${still:-0}" 'BEGIN { exit !(s >= 2.9) }'
}

ends_on_signal() {  # ends_on_signal ROW SIGNAL
    local row=$1 signal=$2
    launch "$work/stderr"
    check "$row: the window appears" test -n "$window"
    kill -s "$signal" "$pid"
    exit_code_of "$pid"; rc=$?
    check "$row: the game ends with exit code 0" test "$rc" -eq 0
    check "$row: the kit shut down in order" grep -q 'kit ended' Log.txt
}

row_sighup() { ends_on_signal sighup HUP; }
row_sigterm() { ends_on_signal sigterm TERM; }
# A shell without job control starts background commands with SIGINT ignored, which the
# game would inherit; with job control on, the game gets SIGINT as from Ctrl+C.
row_sigint() {
    set -m
    ends_on_signal sigint INT
}

# SIGTERM while the game takes its lock, before it has a window: it ends with 0, opens
# no window, says so in its log, and a copy started after it runs.
row_signal_at_start() {
    # Under AddressSanitizer its runtime must come first among the preloaded libraries;
    # the shim only stands before it, which it is told to allow.
    env LD_PRELOAD="$signal_at_lock" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
        "$game" 2>"$work/stderr" & pid=$!
    launched+=("$pid")
    exit_code_of "$pid"; rc=$?
    echo "signal_at_start: exit $rc; the log ends: $(tail -n 2 Log.txt 2>/dev/null | tr '\n' '|')"
    check "signal_at_start: the game ends with exit code 0" test "$rc" -eq 0
    check "signal_at_start: no window was opened" \
        test -z "$(xdotool search --all --onlyvisible --name '^DxLib$' 2>/dev/null)"
    check "signal_at_start: the log says it ended before its window" \
        grep -q 'asked to end before the window opened' Log.txt
    check "signal_at_start: standard error is empty" test ! -s "$work/stderr"
    runs_and_closes signal_at_start
}

row_sighup_still() {
    launch "$work/stderr"
    check "sighup_still: the window appears" test -n "$window"
    xdotool windowfocus "$root"
    sleep 0.5
    kill -s HUP "$pid"
    exit_code_of "$pid"; rc=$?
    check "sighup_still: the game ends with exit code 0" test "$rc" -eq 0
    check "sighup_still: the kit shut down in order" grep -q 'kit ended' Log.txt
}

# ---- Run every row ----------------------------------------------------------------

for entry in "${rows[@]}"; do
    read -r row what <<<"$entry"
    # FAULT_ROWS="row ..." runs only the rows named.
    [ -z "${FAULT_ROWS:-}" ] || [[ " $FAULT_ROWS " == *" $row "* ]] || continue
    echo "== $row: $what"
    (
        passed=0 failed=0 launched=()
        fresh_case
        "row_$row"
        # A copy that hangs is not left behind.
        for left in "${launched[@]}"; do kill -9 "$left" 2>/dev/null; done
        [ "$failed" -eq 0 ] || [ ! -f Log.txt ] || { echo "-- Log.txt of $row:"; cat Log.txt; }
        cd / && rm -rf "$work"
        exit "$failed"
    )
    row_failed=$?
    [ "$row_failed" -eq 0 ] && passed=$((passed + 1)) || failed=$((failed + 1))
done
echo "rows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
