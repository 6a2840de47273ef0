#!/usr/bin/env bash
# Installs the Debian packages that are missing for the given purpose.
# Usage: install_packages.sh play|package|test
set -euo pipefail

play=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
      libfontconfig-dev libpng-dev zlib1g-dev fonts-ipafont-gothic)
package=("${play[@]}" dpkg-dev file)
test=("${package[@]}" googletest libgtest-dev libgmock-dev libbenchmark-dev libx11-dev
      xvfb xdotool x11-utils imagemagick librsvg2-bin python3
      desktop-file-utils appstream lintian openbox clang libclang-rt-dev)

case "${1:-}" in
    play) wanted=("${play[@]}") ;;
    package) wanted=("${package[@]}") ;;
    test) wanted=("${test[@]}") ;;
    *) echo "usage: $0 play|package|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
