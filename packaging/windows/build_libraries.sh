#!/usr/bin/env bash
# Builds the libraries the Windows kit links with (zlib, libpng, FreeType, SDL2,
# SDL2_image, SDL2_ttf) as static libraries for 64-bit Windows, from the Debian source
# packages of the versions this machine's Linux build uses, fetched with apt-get source.
# The result is kept outside the source tree, in a folder named after those versions,
# the compiler and this script, so a second run only prints where it is.
#
#   packaging/windows/build_libraries.sh [CACHE_FOLDER]
#
# CACHE_FOLDER defaults to ${XDG_CACHE_HOME:-~/.cache}/milfarne/windows-libraries. The
# last line of output is the prefix that holds include/ and lib/.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
cache=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/milfarne/windows-libraries}
jobs=$(nproc)

# Source package, and the binary package of the Linux build whose version it must match.
sources=(zlib:zlib1g-dev libpng1.6:libpng-dev freetype:libfreetype-dev
         libsdl2:libsdl2-dev libsdl2-image:libsdl2-image-dev libsdl2-ttf:libsdl2-ttf-dev)

fail() {
    echo "build_libraries: $*" >&2
    exit 1
}

# The versions of a source package to try, best first: the one the installed binary
# package was built from, then the others the archive offers, newest first (a security
# update may have replaced the installed one, or a mirror may lack the newest).
source_versions() {
    local source=$1 binary=$2 installed available
    installed=$(dpkg-query -W -f='${source:Version}' "$binary" 2>/dev/null) ||
        fail "$binary is not installed (tools/install_packages.sh windows installs it)"
    available=$(apt-cache showsrc "$source" 2>/dev/null | sed -n 's/^Version: //p' | sort -u)
    [ -n "$available" ] || fail "no source package $source: is there a deb-src entry?"
    if grep -qxF -- "$installed" <<<"$available"; then echo "$installed"; fi
    { grep -vxF -- "$installed" <<<"$available" || true; } | sort -r -V
}

declare -A versions
for pair in "${sources[@]}"; do
    versions[${pair%%:*}]=$(source_versions "${pair%%:*}" "${pair#*:}")
done

key_text=$(
    for pair in "${sources[@]}"; do echo "${pair%%:*}=$(head -n 1 <<<"${versions[${pair%%:*}]}")"; done
    x86_64-w64-mingw32-gcc-posix -dumpfullversion
    cmake --version | head -n 1
    cat "$0" "$toolchain"
)
key=$(sha256sum <<<"$key_text" | cut -c1-16)
prefix="$cache/$key"
if [ -f "$prefix/built" ]; then
    echo "build_libraries: cached, $(tr '\n' ' ' <"$prefix/built")" >&2
    echo "$prefix"
    exit 0
fi

work="$cache/$key.work"
rm -rf "$work"
mkdir -p "$work/src" "$work/build"
staged="$work/prefix"
log="$work/build.log"
echo "build_libraries: building in $work (log: $log)" >&2

declare -A fetched
# Fetches and unpacks a source package, trying its versions in order, into $folder.
folder=""
fetch() {
    local source=$1 version
    while read -r version; do
        if (cd "$work/src" && apt-get source -qq "$source=$version" >>"$log" 2>&1); then
            fetched[$source]=$version
            folder=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$source-[0-9]*")
            [ -n "$folder" ] || fail "apt-get source $source gave no source folder; see $log"
            return
        fi
        echo "build_libraries: apt-get source $source=$version failed; trying the next" >&2
        rm -rf "$work/src/${source}_"* "$work/src/$source-"[0-9]*
    done <<<"${versions[$source]}"
    fail "no version of the source package $source could be fetched; see $log"
}

cmake_build() {
    local name=$1 folder=$2
    shift 2
    echo "build_libraries: $name" >&2
    cmake -S "$folder" -B "$work/build/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DGAME_WINDOWS_LIBRARIES="$staged" -DCMAKE_PREFIX_PATH="$staged" \
        -DCMAKE_INSTALL_PREFIX="$staged" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1 || fail "$name: configure failed; see $log"
    cmake --build "$work/build/$name" -j"$jobs" >>"$log" 2>&1 ||
        fail "$name: build failed; see $log"
    cmake --install "$work/build/$name" >>"$log" 2>&1 || fail "$name: install failed; see $log"
}

mkdir -p "$staged/include" "$staged/lib"

# zlib's Windows makefiles are not in Debian's source, and its few files need none.
fetch zlib
zlib=$folder
echo "build_libraries: zlib" >&2
mkdir -p "$work/build/zlib"
for name in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
    inflate inftrees trees uncompr zutil; do
    x86_64-w64-mingw32-gcc-posix -O2 -c "$zlib/$name.c" -o "$work/build/zlib/$name.o" \
        >>"$log" 2>&1 || fail "zlib: $name.c does not compile; see $log"
done
x86_64-w64-mingw32-gcc-ar-posix rcs "$staged/lib/libz.a" "$work/build/zlib"/*.o
cp "$zlib/zlib.h" "$zlib/zconf.h" "$staged/include/"

fetch libpng1.6
cmake_build libpng "$folder" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$staged"
fetch freetype
cmake_build freetype "$folder" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
fetch libsdl2
cmake_build SDL2 "$folder" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_AUDIO=OFF
# PNG through libpng, as Debian's own build does; the game reads nothing else.
fetch libsdl2-image
cmake_build SDL2_image "$folder" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
    -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_XV=OFF
fetch libsdl2-ttf
cmake_build SDL2_ttf "$folder" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF

for library in libz.a libpng16.a libfreetype.a libSDL2.a libSDL2_image.a libSDL2_ttf.a; do
    [ -f "$staged/lib/$library" ] || fail "$library was not made; see $log"
done
# The licences of what goes into the executable, for the zip.
mkdir -p "$staged/licences"
cp "$zlib/LICENSE" "$staged/licences/zlib.txt"
cp "$work"/src/libpng1.6-*/LICENSE "$staged/licences/libpng.txt"
cp "$work"/src/freetype-*/docs/FTL.TXT "$staged/licences/FreeType.txt"
cp "$work"/src/libsdl2-[0-9]*/LICENSE.txt "$staged/licences/SDL2.txt"
cp "$work"/src/libsdl2-image-*/LICENSE.txt "$staged/licences/SDL2_image.txt"
cp "$work"/src/libsdl2-ttf-*/LICENSE.txt "$staged/licences/SDL2_ttf.txt"

for pair in "${sources[@]}"; do echo "${pair%%:*} ${fetched[${pair%%:*}]}"; done \
    >"$staged/built"
rm -rf "$prefix"
mv "$staged" "$prefix"
rm -rf "$work"
echo "build_libraries: done" >&2
echo "$prefix"
