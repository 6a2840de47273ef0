#!/usr/bin/env bash
# The Debian package as a player gets it: built with cpack from this build folder, its
# control data, its menu entry, metainfo, icons and manual page checked by the tools a
# distribution uses, and lintian's verdict; then the unpacked copy played under Xvfb from
# a folder of the player's that has no pictures and cannot be written, and played against
# the copy built in the source tree for the single-copy lock.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR GAME   (run under with_xvfb.sh)
set -uo pipefail

build=$(realpath "$1") source_dir=$(realpath "$2") game=$(realpath "$3")
source "$(dirname "$0")/../program/check.sh"

work=$(mktemp -d)
running=()
trap 'for pid in "${running[@]}"; do kill -9 "$pid" 2>/dev/null; done; rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; echo "FAILED: cpack"; exit 1; }
deb=$(ls "$work"/out/milfarne_*_amd64.deb 2>/dev/null | head -n 1)
check "cpack writes milfarne_<version>_amd64.deb" test -f "$deb"
[ -f "$deb" ] || { finish; exit 1; }
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# Control data.
depends=$(dpkg-deb -I "$deb" | sed -n "s/^ Depends: //p")
echo "Depends: $depends"
depends_on() { tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qx "$1"; }
for package in fonts-ipafont-gothic libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 zlib1g; do
    check "the package depends on $package" depends_on "$package"
done
check "the package is named milfarne, in section games" \
    test "$(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Section)" = "milfarne games"
version=$(dpkg-deb -f "$deb" Version)
check "the package version is the changelog's newest" \
    test "$version" = "$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Version)"
check "the README's install command names this package" \
    grep -qF "apt install ./build/package/$(basename "$deb")" "$source_dir/README.md"

# The files, unpacked as dpkg would install them.
root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
check "the executable is in the games folder" test -x "$usr/games/milfarne"
pictures=$(cd "$source_dir/画像" && ls *.png)
check "the eight pictures are in the game's data folder, under their own names" \
    test "$(cd "$usr/share/games/milfarne/画像" && ls *.png)" = "$pictures" -a \
         "$(wc -l <<<"$pictures")" -eq 8

desktop=$usr/share/applications/milfarne.desktop
desktop_report=$(desktop-file-validate "$desktop" 2>&1); desktop_rc=$?
echo "desktop-file-validate: rc $desktop_rc${desktop_report:+, $desktop_report}"
check "desktop-file-validate reports nothing" test "$desktop_rc" -eq 0 -a -z "$desktop_report"
# A key of the main group, or of a group named by a second argument.
entry() { sed -n "/^\[${2:-Desktop Entry}\]/,/^\[/{s/^$1=//p}" "$desktop"; }
check "the menu entry is a game with an English and a Japanese name" \
    test "$(entry Type)" = Application -a -n "$(entry Name)" -a -n "$(entry 'Name\[ja\]')" -a \
         "$(entry Categories | tr ';' '\n' | grep -cx Game)" -eq 1
check "the menu entry starts the installed executable" test "$(entry Exec)" = /usr/games/milfarne
check "the menu entry's class is the window's, milfarne" test "$(entry StartupWMClass)" = milfarne
check "the menu entry has a second action, to play fullscreen" \
    test "$(entry Actions)" = "fullscreen;" -a \
         "$(entry Name 'Desktop Action fullscreen')" = "Play fullscreen" -a \
         "$(entry Exec 'Desktop Action fullscreen')" = "/usr/games/milfarne --fullscreen"
who=$usr/share/doc/milfarne/who-is-who.txt
check "who is who is installed for players, one line for each of the five voices" \
    bash -c "for name in Saki Huuna Rei soldier landlady; do grep -q \"^\$name\\|^The \$name\" '$who' || exit 1; done"

metainfo=$(ls "$usr"/share/metainfo/*.metainfo.xml)
appstream_report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1); appstream_rc=$?
echo "appstreamcli validate --no-net: rc $appstream_rc: $appstream_report"
check "appstreamcli reports no error or warning" \
    test "$appstream_rc" -eq 0 -a "$(grep -c '^[EW]:' <<<"$appstream_report")" -eq 0
check "the metainfo launches the menu entry" \
    grep -q '<launchable type="desktop-id">milfarne.desktop</launchable>' "$metainfo"
# Built without a web home, the metainfo names no address that could lead nowhere: no
# homepage, no screenshots, no web address of any kind.
check "the metainfo names no homepage and no screenshot without a web home" \
    bash -c "! grep -q -e '<url' -e '<screenshot' -e 'https\?://' '$metainfo'"
# Given one, its screenshots are the files of docs/screenshots/ under it.
shots_block=$source_dir/packaging/metainfo_screenshots.xml.in
screenshots=$(sed -n 's|.*<image>@GAME_WEB_HOME@/screenshots/\([^/<]*\)</image>.*|\1|p' "$shots_block")
missing_shots=$(for name in $screenshots; do
    [ -f "$source_dir/docs/screenshots/$name" ] || echo "$name"; done)
check "with a web home, each screenshot named is one of docs/screenshots/" \
    test -n "$screenshots" -a -z "$missing_shots"

# The icon the menu entry names, at every size of the hicolor theme, and scalable.
icon=$(entry Icon)
for size in 48 64 128 256; do
    file=$usr/share/icons/hicolor/${size}x$size/apps/$icon.png
    check "the icon decodes at $size x $size" \
        test "$(identify -format '%m %wx%h' "$file" 2>/dev/null)" = "PNG ${size}x$size"
done
svg=$usr/share/icons/hicolor/scalable/apps/$icon.svg
rsvg-convert --width=512 --height=512 --output="$work/icon512.png" "$svg" 2>/dev/null
check "the scalable icon decodes and draws something" \
    test "$(convert "$work/icon512.png" -alpha extract -format '%[fx:mean>0.2]' info: 2>/dev/null)" = 1

man_page=$usr/share/man/man6/milfarne.6.gz
man_text=$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$man_page" 2>"$work/man.err")
check "the manual page in section 6 renders without warnings" \
    test -n "$man_text" -a ! -s "$work/man.err"
for heading in OPTIONS KEYS 'MOUSE AND GAMEPAD' 'WHO IS WHO' FILES; do
    check "the manual page has its $heading" grep -qx "$heading" <<<"$man_text"
done
for word in Enter Esc Space F11 Alt+Enter --fullscreen --help --version 'left click' wheel \
            'D-pad' Log.txt 画像 XDG_STATE_HOME /usr/games; do
    check "the manual page names $word" grep -qF -- "$word" <<<"$man_text"
done

# lintian: no error. Its whole report is printed for the record.
lintian_report=$(lintian --display-info --pedantic "$deb" 2>&1 | grep -v 'running with root privileges')
echo "lintian: ${lintian_report:-(nothing)}"
check "lintian reports no error" test "$(grep -c '^E:' <<<"$lintian_report")" -eq 0

# Playing the unpacked copy. The player starts it from a folder of theirs with no 画像 that
# they cannot write into. Root may write anywhere, so as root the game runs under a
# throwaway user id; the unpacked tree is handed to that player, so that any write into it
# would succeed and show in the listing.
if [ "$(id -u)" -eq 0 ]; then
    player=61000
    while getent passwd "$player" >/dev/null; do player=$((player + 1)); done
    as_player=(setpriv --reuid="$player" --regid="$player" --clear-groups --)
else
    player=$(id -u)
    as_player=()
fi
not() { ! "$@"; }
chmod 755 "$work"
mkdir -p "$work/player/start" "$work/player/home" "$work/player/state"
mkdir -m 700 "$work/player/runtime"
if [ "$(id -u)" -eq 0 ]; then
    chown -R "$player:$player" "$root" "$work/player/home" "$work/player/state" \
        "$work/player/runtime"
fi
chmod 555 "$work/player/start"
check "the player cannot write into the working folder" \
    not "${as_player[@]}" test -w "$work/player/start"
check "the player could write inside the unpacked copy" \
    "${as_player[@]}" test -w "$usr/share/games/milfarne/画像"

# Waits for the game's window; prints its id, or nothing after 10 s.
game_window() { timeout 10 xdotool search --sync --onlyvisible --name '^DxLib$' | head -n 1; }
# Ends a copy of the game the way closing it would (SIGTERM), and waits for it.
stop_game() {
    kill -TERM "$1" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}
listing() { find "$root" -printf '%p %y %m %U %s %T@\n' | sort; }

listing >"$work/before"
(cd "$work/player/start" && exec "${as_player[@]}" env -i DISPLAY="$DISPLAY" \
    HOME="$work/player/home" XDG_RUNTIME_DIR="$work/player/runtime" \
    XDG_STATE_HOME="$work/player/state" PATH=/usr/bin:/bin "$usr/games/milfarne") &
installed=$!
running+=("$installed")
window=$(game_window)
check "the unpacked copy opens its window" test -n "$window"
# Below the title texts the title screen is the title picture alone. The first frame
# shows nothing, and a busy machine may take a while to draw the next: a few tries.
convert "$usr/share/games/milfarne/画像/top.png" -crop 640x150+0+330 +repage "$work/top_lower.png"
title_difference() {
    import -window "${window:-root}" "$work/title.png"
    convert "$work/title.png" -crop 640x150+0+330 +repage "$work/title_lower.png"
    compare -metric RMSE "$work/title_lower.png" "$work/top_lower.png" null: 2>&1 |
        sed -n 's/.*(\(.*\)).*/\1/p'
}
for _ in $(seq 20); do
    sleep 0.25
    difference=$(title_difference)
    awk -v d="${difference:-1}" 'BEGIN { exit !(d < 0.03) }' && break
done
echo "screenshot against the title picture: RMSE ${difference:-none}"
check "the screenshot shows the title picture" \
    awk -v d="${difference:-1}" 'BEGIN { exit !(d < 0.03) }'
stop_game "$installed"

log=$work/player/state/milfarne/Log.txt
check "Log.txt is in the player's state folder" test -s "$log"
check "the state folder is the player's alone (0700)" \
    test "$(stat -c '%a %u' "$work/player/state/milfarne")" = "700 $player"
check "the log says the game ran in the installed data folder" \
    grep -q 'pictures in the installed data folder' "$log"
check "the title picture loaded" not grep -q 'LoadImageFile .* failed' "$log"
check "nothing was written in the working folder" test -z "$(ls -A "$work/player/start")"
listing >"$work/after"
check "nothing was written inside the unpacked copy" cmp -s "$work/before" "$work/after"
diff "$work/before" "$work/after" | head -n 5

# One game, however it is installed: the unpacked copy and the copy built in the source
# tree take the same lock. Both run as the same user, with one XDG_RUNTIME_DIR.
mkdir -p "$work/lock/start" "$work/lock/home" "$work/lock/state"
mkdir -m 700 "$work/lock/runtime"
cp -r "$source_dir/画像" "$work/lock/start/"
export HOME=$work/lock/home XDG_RUNTIME_DIR=$work/lock/runtime XDG_STATE_HOME=$work/lock/state
second_copy_ends() {  # second_copy_ends FOLDER GAME: exit 0, and no second window
    local rc
    (cd "$1" && timeout 5 "$2"); rc=$?
    echo "second copy $2: exit $rc"
    [ "$rc" -eq 0 ] && [ "$(xdotool search --name '^DxLib$' | wc -l)" -eq 1 ]
}
for first in installed source; do
    if [ "$first" = installed ]; then
        (cd "$work/player/start" && exec "$usr/games/milfarne") & pid=$!
        second=("$source_dir" "$game")
    else
        # The source tree's copy with its pictures beside it, as ./play.sh runs it, but
        # in a folder of the test's, so that its log does not land in the source tree.
        (cd "$work/lock/start" && exec "$game") & pid=$!
        second=("$work/player/start" "$usr/games/milfarne")
    fi
    running+=("$pid")
    window=$(game_window)
    check "the $first copy runs" test -n "$window"
    check "a second copy beside the $first one exits 0 without a window" \
        second_copy_ends "${second[@]}"
    check "the $first copy still runs" kill -0 "$pid"
    stop_game "$pid"
done

finish
