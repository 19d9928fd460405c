#!/usr/bin/env bash
# Unpacks the Debian source packages of the libraries the browser build compiles to WebAssembly,
# at pinned versions, into DIR (one folder per package, named after it), and applies the game's
# patches for the browser (web/<folder>/patches). apt checks each package against its signed
# source index; a folder already there is kept while its patches stay the same. The files apt
# fetched (.dsc, original and Debian tarballs) are kept in DIR/packages/<package>, to be shipped
# beside the page.
# Usage: web-sources.sh DIR
set -euo pipefail
DIR=$1
PATCHES=$(realpath "$(dirname "$0")/../web")

packages=(
    libsdl1.2=1.2.15+dfsg2-8
    sdl-mixer1.2=1.2.12-17
    libmikmod=3.3.11.1-7
    libogg=1.3.5-3
    libvorbis=1.3.7-1
    freetype=2.12.1+dfsg-5+deb12u4
    libjpeg-turbo=1:2.1.5-2
)

# Where the game's patches for a package live, under web/.
declare -A patch_folders=([libsdl1.2]=sdl [libmikmod]=mikmod)

mkdir -p "$DIR"
cd "$DIR"
for pinned in "${packages[@]}"; do
    name=${pinned%%=*}
    patches=("$PATCHES/${patch_folders[$name]:-none}"/patches/*.patch)
    [[ -e ${patches[0]} ]] || patches=()
    stamp="$pinned $(cat "${patches[@]}" /dev/null | sha256sum)"
    [[ -d $name && -d packages/$name && "$(cat "$name.stamp" 2>/dev/null)" == "$stamp" ]] && continue
    rm -rf "$name" "packages/$name"
    rm -rf download && mkdir download
    (cd download && apt-get source -qq --only-source "$pinned" >apt.log 2>&1) || {
        cat download/apt.log >&2
        exit 1
    }
    unpacked=$(find download -mindepth 1 -maxdepth 1 -type d | head -n1)
    [[ -n $unpacked ]] || { echo "apt-get source $pinned unpacked nothing" >&2; exit 1; }
    for patch in "${patches[@]}"; do
        patch -s -d "$unpacked" -p1 <"$patch"
    done
    mv "$unpacked" "$name"
    mkdir -p "packages/$name"
    find download -maxdepth 1 -type f ! -name apt.log -exec mv -t "packages/$name" {} +
    echo "$stamp" >"$name.stamp"
    rm -rf download
done
