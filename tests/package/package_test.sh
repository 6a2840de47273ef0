#!/usr/bin/env bash
# The Debian package as a player gets it: built with cpack from this build folder, its
# control data, its menu entry, metainfo, icons and manual page checked by the tools a
# distribution uses, and lintian's verdict.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build=$(realpath "$1") source_dir=$(realpath "$2")
source "$(dirname "$0")/../program/check.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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
for package in fonts-ipafont-gothic libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0; do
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
entry() { sed -n "s/^$1=//p" "$desktop"; }
check "the menu entry is a game with an English and a Japanese name" \
    test "$(entry Type)" = Application -a -n "$(entry Name)" -a -n "$(entry 'Name\[ja\]')" -a \
         "$(entry Categories | tr ';' '\n' | grep -cx Game)" -eq 1
check "the menu entry starts the installed executable" test "$(entry Exec)" = /usr/games/milfarne

metainfo=$(ls "$usr"/share/metainfo/*.metainfo.xml)
appstream_report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1); appstream_rc=$?
echo "appstreamcli validate --no-net: rc $appstream_rc: $appstream_report"
check "appstreamcli reports no error or warning" \
    test "$appstream_rc" -eq 0 -a "$(grep -c '^[EW]:' <<<"$appstream_report")" -eq 0
check "the metainfo launches the menu entry" \
    grep -q '<launchable type="desktop-id">milfarne.desktop</launchable>' "$metainfo"
screenshots=$(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo")
missing_shots=$(for name in $screenshots; do
    [ -f "$source_dir/docs/screenshots/$name" ] || echo "$name"; done)
check "the metainfo shows screenshots, each one of docs/screenshots/" \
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
for heading in KEYS FILES; do
    check "the manual page has its $heading" grep -qx "$heading" <<<"$man_text"
done
for word in Enter Esc Space Log.txt 画像 XDG_STATE_HOME; do
    check "the manual page names $word" grep -qF "$word" <<<"$man_text"
done

# lintian: no error. Its whole report is printed for the record.
lintian_report=$(lintian --display-info --pedantic "$deb" 2>&1 | grep -v 'running with root privileges')
echo "lintian: ${lintian_report:-(nothing)}"
check "lintian reports no error" test "$(grep -c '^E:' <<<"$lintian_report")" -eq 0

finish
