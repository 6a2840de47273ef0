#!/usr/bin/env bash
# Wine for the tests: Debian's wine64, quiet (WINEDEBUG=-all), in a prefix of its own.
#   under_wine.sh make-prefix PREFIX     a fresh prefix at PREFIX (under /tmp)
#   under_wine.sh run PREFIX EXE [ARGS]  runs a Windows program there, with its exit code
#   under_wine.sh remove-prefix PREFIX   stops the prefix's wineserver and removes it
# Sourced, it only sets up the environment, $wine, $wineserver and wine_start_timeout.
set -uo pipefail

export WINEDEBUG=-all
# No prompts to install Mono or Gecko: the game needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
# A fresh prefix on a slow or busy machine can take minutes to set up; past this the
# test fails, saying so, rather than hang.
wine_start_timeout=${WINE_START_TIMEOUT:-300}

wine_fail() {
    echo "under_wine: $*" >&2
    exit 1
}

wine_check_prefix() {
    case "$1" in
        /tmp/?*) ;;
        *) wine_fail "the prefix must lie under /tmp: $1" ;;
    esac
}

make_prefix() {
    wine_check_prefix "$1"
    [ -x "$wine" ] || wine_fail "$wine is missing (Debian package wine64)"
    export WINEPREFIX=$1
    WINESERVER=$wineserver "$wineserver" -k 2>/dev/null
    rm -rf "$WINEPREFIX"
    local started=$SECONDS log
    log=$(mktemp)
    # wineboot works without a display; what it says goes to the log, shown on failure.
    if ! DISPLAY= timeout "$wine_start_timeout" "$wine" wineboot --init >"$log" 2>&1; then
        echo "under_wine: wineboot did not finish within ${wine_start_timeout}s or failed:" >&2
        tail -n 20 "$log" >&2
        rm -f "$log"
        exit 1
    fi
    timeout 60 "$wineserver" -w
    rm -f "$log"
    [ -d "$WINEPREFIX/drive_c/windows" ] || wine_fail "wineboot made no drive_c in $WINEPREFIX"
    echo "Wine prefix $WINEPREFIX made in $((SECONDS - started)) s"
}

remove_prefix() {
    wine_check_prefix "$1"
    WINEPREFIX=$1 "$wineserver" -k 2>/dev/null
    rm -rf "$1"
}

run() {
    export WINEPREFIX=$1
    shift
    [ -d "$WINEPREFIX/drive_c" ] || wine_fail "no Wine prefix at $WINEPREFIX (made by the test wine_prefix)"
    "$wine" "$@"
}

# Sourced: the functions and settings only.
[ "${BASH_SOURCE[0]}" != "$0" ] && return 0
case "$1" in
    make-prefix) make_prefix "$2" ;;
    remove-prefix) remove_prefix "$2" ;;
    run) shift; run "$@" ;;
    *) wine_fail "unknown command $1" ;;
esac
