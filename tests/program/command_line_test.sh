#!/usr/bin/env bash
# The command line without a display: --help and --version answer on standard output and
# end with 0; a bad option or an argument is named in one line on standard error, with the
# usage after it, and ends with 2. None of them opens a window, takes the lock or writes
# a log.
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
    if [ "$first_line" != "milfarne $version" ]; then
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
--full-screen 2 err milfarne: unknown option '--full-screen'
--help,-x 2 err milfarne: unknown option '-x'
scene 2 err milfarne: unexpected argument 'scene'
ROWS

cd / && rm -rf "$work"
finish
