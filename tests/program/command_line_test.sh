#!/usr/bin/env bash
# The command line without a display: --help and --version answer on standard output and
# end with 0, or with 1 and one line on standard error when standard output cannot be
# written; a bad option or an argument is named in one line on standard error, escaped
# and cut short where it would drive the terminal or fill it, and ends with 2. None of
# them opens a window, takes the lock or writes a log.
# Usage: command_line_test.sh GAME VERSION
set -uo pipefail

game=$(realpath "$1") version=$2
source "$(dirname "$0")/check.sh"
enter_fresh_folder

# Rows: arguments (one word each, "-" for none), exit code, where the text goes, and a
# line that its first line must be.
while read -r arguments code stream first_line; do
    args=()
    [ "$arguments" != - ] && read -r -a args <<<"${arguments//,/ }"
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$game" "${args[@]}" >out.txt 2>err.txt; rc=$?
    what="milfarne ${args[*]}"
    check "$what: exit code $code (got $rc)" test "$rc" -eq "$code"
    if [ "$stream" = out ]; then text=out.txt silent=err.txt; else text=err.txt silent=out.txt; fi
    check "$what: nothing on the other stream" test ! -s "$silent"
    check "$what: the first line is '$first_line' (got '$(head -n 1 "$text")')" \
        test "$(head -n 1 "$text")" = "$first_line"
    if [ "$stream" = err ]; then
        check "$what: one line only" test "$(wc -l <err.txt)" -eq 1
    elif [ "$first_line" != "milfarne $version" ]; then
        for word in 'Usage: milfarne [--fullscreen]' --fullscreen --help --version F11 Alt+Enter \
                    'left click' wheel Gamepad 'D-pad' 'left stick' "numpad's Enter" \
                    画像/ Log.txt XDG_STATE_HOME milfarne.lock; do
            check "$what: names $word" grep -qF -- "$word" "$text"
        done
    fi
    check "$what: no log, no lock" test ! -e Log.txt -a -z "$(ls -A "$XDG_RUNTIME_DIR")"
done <<ROWS
--help 0 out Usage: milfarne [--fullscreen]
-h 0 out Usage: milfarne [--fullscreen]
--version 0 out milfarne $version
--fullscreen,--help 0 out Usage: milfarne [--fullscreen]
--full-screen 2 err milfarne: unknown option '--full-screen'; try --help
--help,-x 2 err milfarne: unknown option '-x'; try --help
scene 2 err milfarne: unexpected argument 'scene'; try --help
場面 2 err milfarne: unexpected argument '場面'; try --help
ROWS

# Arguments that would drive the terminal or flood it: control characters, bytes that are
# no UTF-8 and backslashes are written escaped, and a long one is cut after 80 characters
# with its length said.
long=$(printf 'x%.0s' $(seq 5000))
while IFS='|' read -r argument expected; do
    argument=$(printf '%b' "$argument")
    env -u DISPLAY timeout 10 "$game" "$argument" >out.txt 2>err.txt; rc=$?
    check "argument $expected: exit code 2 (got $rc)" test "$rc" -eq 2
    check "argument $expected: one line (got $(wc -l <err.txt))" test "$(wc -l <err.txt)" -eq 1
    check "argument $expected: shown as expected (got $(cat -v err.txt))" \
        test "$(cat err.txt)" = "milfarne: unexpected argument '$expected'; try --help"
    check "argument $expected: no control byte reaches the terminal" \
        bash -c "! LC_ALL=C grep -q '[[:cntrl:]]' <(tr -d '\n' <err.txt)"
done <<ROWS
a\033]0;owned\007b|a\\x1B]0;owned\\x07b
\033[2J\033[H|\\x1B[2J\\x1B[H
line\nbreak|line\\x0Abreak
\xff\xfe|\\xFF\\xFE
\xc2\x9b31m|\\xC2\\x9B31m
back\\slash|back\\x5Cslash
$long|$(printf 'x%.0s' $(seq 80))... (5000 bytes)
ROWS

# --help and --version into a full disk: exit 1 and one line saying why.
for option in --help --version; do
    env -u DISPLAY timeout 10 "$game" "$option" >/dev/full 2>err.txt; rc=$?
    check "$option > /dev/full: exit code 1 (got $rc)" test "$rc" -eq 1
    check "$option > /dev/full: one line on standard error (got '$(cat err.txt)')" \
        test "$(cat err.txt)" = "milfarne: cannot write the ${option#--}: No space left on device"
done

# What --help says of the pictures and of Log.txt, against what the game does, started
# with no display (it still chooses its folders and writes its log, then ends with 0):
# a game built from the sources, and the same executable installed under a prefix.
help=$(env -u DISPLAY "$game" --help | tr -s ' \n' '  ')
says() { grep -qF -- "$1" <<<"$help"; }
mkdir -p built/画像 && cp "$(dirname "$0")/../../画像/top.png" built/画像/ 2>/dev/null ||
    convert -size 8x8 xc:black built/画像/top.png
(cd built && env -u DISPLAY timeout 10 "$game" >/dev/null 2>&1)
check "--help: a game built from the sources reads 画像/ in the working folder" \
    says "a game built from the sources, which has no such folder, reads 画像/ in the working folder"
check "and so it does" grep -q 'pictures in the working folder' built/Log.txt
check "--help: it writes Log.txt in the working folder when it may write there" \
    says "a game built from the sources writes it in the working folder when it may write there"
check "and so it does" grep -q 'kit started\|kit not running' built/Log.txt

prefix=$work/prefix
mkdir -p "$prefix/games" "$prefix/share/games/milfarne/画像" installed/画像
cp "$game" "$prefix/games/milfarne"
cp built/画像/top.png "$prefix/share/games/milfarne/画像/"
cp built/画像/top.png installed/画像/
export XDG_STATE_HOME=$work/state
(cd installed && env -u DISPLAY timeout 10 "$prefix/games/milfarne" >/dev/null 2>&1)
check "--help: an installed game reads only its own pictures, beside its executable" \
    says "An installed game reads only its own, in ../share/games/milfarne/画像/ beside its executable"
check "and so it does, whatever the working folder holds" \
    grep -q "pictures in the installed data folder $prefix/share/games/milfarne" "$XDG_STATE_HOME/milfarne/Log.txt"
check "--help: the installed game writes Log.txt in \$XDG_STATE_HOME/milfarne/" \
    says "the installed game, or one that may not write there, in \$XDG_STATE_HOME/milfarne/"
check "and so it does, and nothing in the working folder" \
    test -f "$XDG_STATE_HOME/milfarne/Log.txt" -a ! -e installed/Log.txt
unset XDG_STATE_HOME

cd / && rm -rf "$work"
finish
