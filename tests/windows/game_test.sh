#!/usr/bin/env bash
# The game for Windows as a player gets it: the zip unpacked into a fresh folder and its
# milfarne.exe run under Wine on Xvfb, from a working folder whose own 画像/ holds a
# wrong title picture. One 640 x 480 window captioned "DxLib" with the emblem as its
# icon; the title picture beside the executable and the title's text on a screenshot;
# Enter leads to the menu with titles on list page 0; a scene page's three lines show
# whole in the dialogue box; a second copy ends at once, with 0 and without a window;
# closing the window ends the game with 0; Log.txt is written in the working folder.
# Then a start from a folder where Log.txt cannot be written, with "ＭＳ ゴシック" in the
# system's fonts folder: the log goes to %LOCALAPPDATA%\milfarne and names that font.
# The executable's version resource is read as Explorer shows it.
# Then what a Windows player must be told: the executable copied alone into a folder says
# in message boxes that its pictures and its font are missing and what to do, then shows
# its window; --help answers in the console it was started from, and a wrong option
# there in one line.
# Usage: game_test.sh WINE_PREFIX ZIP SOURCE_DIR SHOT_DIR WINDOW_PROBE
#        (run under with_xvfb.sh); the game gets a fresh prefix of its own at
#        WINE_PREFIX-game, removed at the end.
set -uo pipefail

prefix=$1 zip=$(realpath "$2") source_dir=$(realpath "$3") shots=$(realpath -m "$4")
window_probe=$(realpath "$5")
here=$(cd "$(dirname "$0")" && pwd)
source "$source_dir/tests/program/check.sh"
source "$here/under_wine.sh"
# A prefix of the game's own: Wine starts one desktop process per prefix, on the display
# of the first program that asks for it, and the tests without a window that share the
# other prefix have none.
prefix=$prefix-game
"$here/under_wine.sh" make-prefix "$prefix" || exit 1
export WINEPREFIX=$prefix

mkdir -p "$shots"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; "$here/under_wine.sh" remove-prefix "$prefix"; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# ---- The zip ----
top=$(basename "$zip" .zip)
listing=$(python3 - "$zip" <<'PY'
import sys, zipfile
for name in sorted(zipfile.ZipFile(sys.argv[1]).namelist()):
    print(name)
PY
)
expected=$(printf '%s\n' milfarne.exe ipag.ttf IPA_Font_License.txt LICENSE.txt README.txt \
    画像/{hik_kuro,hik_ooubil2f,huuna,rei,saki,saki_l,serihu,top}.png \
    licences/{FreeType,SDL2,SDL2_image,SDL2_ttf,libpng,zlib}.txt | sed "s|^|$top/|" | sort)
check "the zip holds the game, its pictures, the font, the licences and the read-me" \
    test "$listing" = "$expected"
[ "$listing" = "$expected" ] || diff <(echo "$expected") <(echo "$listing")
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
    "$zip" "$work/unpacked"
game_dir=$work/unpacked/$top
check "the read-me is in Japanese and English" \
    grep -q -e '起動' -e 'Keys' "$game_dir/README.txt"
# What Explorer shows of the executable: its version resource's strings, in UTF-16.
version=$(sed -n 's/^milfarne-\(.*\)-windows-x64$/\1/p' <<<"$top")
check "the executable carries its name and version $version for Explorer" \
    python3 - "$game_dir/milfarne.exe" "$version" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
def value(key):
    start = data.find(key.encode("utf-16-le") + b"\0\0")
    if start < 0:
        return None
    start += len(key) * 2 + 2
    while data[start:start + 2] == b"\0\0":
        start += 2
    end = data.find(b"\0\0", start)
    end += (end - start) % 2
    return data[start:end].decode("utf-16-le")
ok = value("FileDescription") == "ミルファーネ (Milfarne)" and value("ProductVersion") == sys.argv[2]
print("FileDescription:", value("FileDescription"), "ProductVersion:", value("ProductVersion"))
sys.exit(0 if ok else 1)
PY

# The working folder: its 画像/top.png is plain magenta, which must never show.
mkdir -p "$work/start/画像"
convert -size 640x480 xc:'#FF00FF' "$work/start/画像/top.png"
cd "$work/start" || exit 1

# ---- Helpers ----
# Wine starts its desktop process with the first window made in the prefix. A window of
# Wine's own is made and closed first: a Wine that cannot show a window at all is told
# apart from a game that cannot, and the game meets a desktop that runs.
start_wine_desktop() {
    local about
    "$wine" winver >/dev/null 2>&1 &
    about=$(timeout "$wine_start_timeout" xdotool search --sync --onlyvisible --name 'Wine' |
        head -n 1)
    [ -n "$about" ] || { echo "FAILED: Wine showed no window within ${wine_start_timeout}s"; exit 1; }
    "$here/x_close.py" "$about"
    wait $! 2>/dev/null
}
# Starts the game under Wine; sets pid and window. Waits for the window as long as the
# game runs, up to the time a fresh prefix may need.
start_wine_game() {
    "$wine" "$game_dir/milfarne.exe" >"$work/game.out" 2>&1 &
    pid=$!
    local waited=0
    window=""
    while [ -z "$window" ] && [ "$waited" -lt "$wine_start_timeout" ] && kill -0 "$pid" 2>/dev/null; do
        sleep 1
        waited=$((waited + 1))
        window=$(xdotool search --onlyvisible --name '^DxLib$' 2>/dev/null | head -n 1)
    done
    if [ -z "$window" ]; then
        echo "FAILED: no DxLib window after ${waited}s; the game said:"
        cat "$work/game.out"
        [ -f Log.txt ] && cat Log.txt
        exit 1
    fi
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 1
}
# Waits up to SECONDS for a process to end; sets exit_code to its exit code, or to
# "running" when it is still running.
wait_for() {  # wait_for PID SECONDS
    local i
    exit_code=running
    for ((i = 0; i < $2 * 10; i++)); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            exit_code=$?
            return
        fi
        sleep 0.1
    done
}
visible_windows() { xdotool search --onlyvisible --name '^DxLib$' 2>/dev/null | wc -l; }
# Pixels of a screenshot that differ from the real title picture in a rectangle: W H X Y.
off_picture() {
    convert "$shots/$1.png" -crop "$2x$3+$4+$5" +repage "$work/shot_part.png"
    convert "$game_dir/画像/top.png" -crop "$2x$3+$4+$5" +repage "$work/picture_part.png"
    compare -metric AE -fuzz 4% "$work/shot_part.png" "$work/picture_part.png" null: 2>&1 |
        cut -d' ' -f1
}
# White pixels (text) in a rectangle: W H X Y.
white() {
    convert "$shots/$1.png" -crop "$2x$3+$4+$5" +repage -fx '(r>0.9&&g>0.9&&b>0.9)?1:0' \
        -format '%[fx:round(mean*w*h)]' info:
}
press_key() {  # a key held for a few frames, so that one keyboard snapshot sees it down
    xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.35
}

# ---- The game ----
start_wine_desktop
started=$SECONDS
start_wine_game
echo "window $window shown $((SECONDS - started)) s after the start"
check "one DxLib window is mapped" test "$(visible_windows)" -eq 1
geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
check "the window is 640 x 480 (it is $geometry)" test "$geometry" = 640x480
check "the window has the emblem as its icon" \
    bash -c "xprop -id $window _NET_WM_ICON | grep -q 'Icon ('"

shot title
magenta=$(convert "$shots/title.png" -fx '(r>0.95&&g<0.05&&b>0.95)?1:0' \
    -format '%[fx:round(mean*w*h)]' info:)
check "the working folder's own title picture does not show" test "$magenta" -eq 0
check "below the texts the title picture beside the executable shows as it is" \
    test "$(off_picture title 640 60 0 410)" -lt 100
check "the title's Japanese text shows over the picture" \
    test "$(off_picture title 480 40 80 90)" -gt 200

press_key Return
sleep 1  # past the menu's Enter guard
shot menu_page0
titled=0
for row in $(seq 0 9); do
    [ "$(white menu_page0 500 24 90 $((60 + 30 * row)))" -gt 10 ] && titled=$((titled + 1))
done
echo "menu: $titled of 10 rows hold a title"
check "Enter leads to the menu, with titles on list page 0" test "$titled" -ge 8
check "no title in the menu's slot 0" test "$(white menu_page0 500 25 90 30)" -eq 0

# Scene 0 from the menu's first row, paged to its first page of three lines.
mapfile -t lines0 < <(page_lines "$source_dir" 000)
three=""
for page in "${!lines0[@]}"; do
    [ "${lines0[$page]}" -eq 3 ] && { three=$((page + 1)); break; }
done
press_key Return  # scene 0, page 0
for _ in $(seq "$three"); do press_key Return; done
shot scene0_three_lines
lit=$(lit_rows scene0_three_lines)
check "scene 0's page $three shows its three lines" test "$lit" -eq 3
# Whole: nothing of the text reaches the box's right edge or runs below the window.
check "the three lines end inside the dialogue box" \
    test "$(white scene0_three_lines 20 96 620 376)" -eq 0

# A second copy while the first runs, with another program's window in front: Wine's
# about box.
"$wine" winver >/dev/null 2>&1 &
about_pid=$!
about=$(timeout 60 xdotool search --sync --onlyvisible --name 'Wine' | head -n 1)
sleep 1
before=$("$wine" "$window_probe" foreground 2>/dev/null | tr -d '\r')
check "another window is in front of the game (the foreground is $before)" test "$before" != milfarne
"$wine" "$game_dir/milfarne.exe" >"$work/second.out" 2>&1 &
second=$!
most=1
for _ in $(seq 20); do
    n=$(visible_windows)
    [ "$n" -gt "$most" ] && most=$n
    kill -0 "$second" 2>/dev/null || break
    sleep 0.5
done
wait_for "$second" 120
check "a second copy ends at once with 0 (it gave $exit_code)" test "$exit_code" = 0
check "a second copy opens no window" test "$most" -eq 1
check "a second copy says the game is already running" \
    grep -q 'the game is already running: its window is brought to the front' "$work/second.out"
foreground=$("$wine" "$window_probe" foreground 2>/dev/null | tr -d '\r')
check "and the running copy's window is the foreground window again (got $foreground)" \
    test "$foreground" = milfarne
[ -n "$about" ] && "$here/x_close.py" "$about"
wait "$about_pid" 2>/dev/null

"$here/x_close.py" "$window"
wait_for "$pid" 60
check "closing the window ends the game with 0 (it gave $exit_code)" test "$exit_code" = 0
check "Log.txt is written in the working folder" grep -q "kit started" "$work/start/Log.txt"
check "the log says the pictures are the ones beside the executable" \
    grep -q "pictures beside the executable" "$work/start/Log.txt"
check "without the system's font the shipped IPA Gothic is used" \
    grep -q 'font .*ipag\.ttf' "$work/start/Log.txt"
check "the log ends with the kit" grep -q "kit ended" "$work/start/Log.txt"
check "between the keys the game rested, waiting for input with no pass" \
    grep -q "rests, waiting for input with no pass: [1-9]" "$work/start/Log.txt"
grep "passes: \|rests, " "$work/start/Log.txt"
cp "$work/start/Log.txt" "$shots/wine_Log.txt"

# ---- A working folder where Log.txt cannot be written, and the system's font ----
fonts=$WINEPREFIX/drive_c/windows/Fonts
cp "$game_dir/ipag.ttf" "$fonts/msgothic.ttc"
mkdir -p "$work/locked/Log.txt"
cd "$work/locked" || exit 1
start_wine_game
"$here/x_close.py" "$window"
wait_for "$pid" 60
rm -f "$fonts/msgothic.ttc"
local_log=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Local/milfarne/Log.txt' | head -n 1)
check "where Log.txt cannot be written it goes to %LOCALAPPDATA%\\milfarne" test -n "$local_log"
if [ -n "$local_log" ]; then
    check "that log is this run's, ended in order" grep -q "kit ended" "$local_log"
    check "the face is found in the system's fonts folder" \
        grep -qi 'font .*windows\\Fonts\\msgothic\.ttc' "$local_log"
fi
check "that run too ends with 0 (it gave $exit_code)" test "$exit_code" = 0

# ---- The executable alone in a folder: what is missing is said, then the game goes on ----
mkdir -p "$work/alone"
cp "$game_dir/milfarne.exe" "$work/alone/"
cd "$work/alone" || exit 1
"$wine" "$work/alone/milfarne.exe" >"$work/alone.out" 2>&1 &
pid=$!
"$wine" "$window_probe" box 2>/dev/null | tr -d '\r' >"$work/box1.txt"
echo "first box: $(cat "$work/box1.txt")"
check "a message box says the pictures are missing, where it looked, and what to do" \
    bash -c "grep -q 'pictures are missing' '$work/box1.txt' && grep -q 'alone' '$work/box1.txt' &&
             grep -q 'Unpack the whole folder' '$work/box1.txt'"
"$wine" "$window_probe" box 2>/dev/null | tr -d '\r' >"$work/box2.txt"
echo "second box: $(cat "$work/box2.txt")"
check "a message box says no Japanese font was found, where it looked, and what to do" \
    bash -c "grep -q 'No Japanese font' '$work/box2.txt' && grep -q 'ipag.ttf' '$work/box2.txt' &&
             grep -q 'Unpack the whole folder' '$work/box2.txt'"
window=""
for _ in $(seq 30); do
    window=$(xdotool search --onlyvisible --name '^DxLib$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 1
done
check "then the game's window shows" test -n "$window"
check "Log.txt holds the same words as the boxes" \
    bash -c "grep -q 'pictures are missing' Log.txt && grep -q 'No Japanese font' Log.txt"
check "no message names a Debian package" bash -c "! grep -qi 'debian' Log.txt"
[ -n "$window" ] && "$here/x_close.py" "$window"
wait_for "$pid" 60
check "and it ends with 0 (it gave $exit_code)" test "$exit_code" = 0

# ---- The command line, from a console ----
# cmd.exe does not wait for a program with a window unless told to: start /wait, as a
# player's cmd.exe stays open while the game answers in it.
exe_path=$("$wine" winepath -w "$game_dir/milfarne.exe" 2>/dev/null | tr -d '\r')
"$wine" cmd /c start "" /b /wait "$exe_path" --help >"$work/help.out" 2>&1
tr -d '\r' <"$work/help.out" >"$work/help.txt"
check "--help answers in the console it was started from" grep -q '^Usage: milfarne' "$work/help.txt"
check "--help speaks of Windows: the pictures beside milfarne.exe, %LOCALAPPDATA%" \
    bash -c "grep -q '画像 beside milfarne.exe' '$work/help.txt' && grep -q 'LOCALAPPDATA' '$work/help.txt'"
check "--help names no Linux path" bash -c "! grep -q -e 'XDG_' -e '/usr/share' '$work/help.txt'"
"$wine" cmd /c start "" /b /wait "$exe_path" --bogus >"$work/bogus.out" 2>&1
tr -d '\r' <"$work/bogus.out" >"$work/bogus.txt"
check "a wrong option is one line naming it, with try --help" \
    test "$(grep -c . "$work/bogus.txt")" -eq 1 -a \
         "$(cat "$work/bogus.txt")" = "milfarne: unknown option '--bogus'; try --help"

cd / || exit 1
finish
