#!/usr/bin/env bash
# Installs the Debian packages that are missing for the given purpose.
# Usage: install_packages.sh play|package|test|windows
# "windows" is what the Windows cross build and its tests under Wine need; it also adds a
# deb-src entry for this machine's own Debian release, so that apt-get source can fetch
# the libraries the game is built with.
set -euo pipefail

play=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
      libfontconfig-dev libpng-dev zlib1g-dev fonts-ipafont-gothic)
package=("${play[@]}" dpkg-dev file)
test=("${package[@]}" googletest libgtest-dev libgmock-dev libbenchmark-dev libx11-dev
      xvfb xdotool x11-utils x11-apps imagemagick librsvg2-bin python3
      desktop-file-utils appstream lintian openbox clang libclang-rt-dev)
windows=(build-essential cmake pkg-config make python3 dpkg-dev g++-mingw-w64-x86-64
         wine wine64 fonts-ipafont-gothic googletest xvfb xdotool x11-utils imagemagick
         libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfreetype-dev libpng-dev zlib1g-dev)

case "${1:-}" in
    play) wanted=("${play[@]}") ;;
    package) wanted=("${package[@]}") ;;
    test) wanted=("${test[@]}") ;;
    windows) wanted=("${windows[@]}") ;;
    *) echo "usage: $0 play|package|test|windows" >&2; exit 2 ;;
esac

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

# apt-get source needs a deb-src entry; one is added, for the release this machine runs,
# only when none is there.
source_list=/etc/apt/sources.list.d/milfarne-deb-src.sources
has_deb_src() {
    grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' \
        /etc/apt/sources.list /etc/apt/sources.list.d/
}
if [ "$1" = windows ] && ! has_deb_src; then
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    if [ -z "$codename" ]; then
        echo "install_packages: /etc/os-release names no release; cannot add deb-src" >&2
        exit 1
    fi
    echo "Adding $source_list for $codename"
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" \
        "Suites: $codename $codename-updates" "Components: main" \
        "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" "" \
        "Types: deb-src" "URIs: http://deb.debian.org/debian-security" \
        "Suites: $codename-security" "Components: main" \
        "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
        $sudo tee "$source_list" >/dev/null
    $sudo apt-get update -qq
fi

missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
