#!/usr/bin/env bash
# Puts the sources of the page beside it, in PAGE_DIR/sources, so that whoever has the page can
# rebuild its LGPL libraries, changed or not, and link them with the game again:
# - the Debian source packages of SDL 1.2 and libmikmod as apt fetched them (.dsc, original and
#   Debian tarballs; unpack with `dpkg-source -x FILE.dsc`),
# - the game's patches to them (patches/<library>/), applied on top with `patch -p1`,
# - the game's own source tree, glintrow-source.tar.gz: its code, the page's drivers for SDL
#   (web/sdl/) and the build (Makefile, web/*.cmake, scripts/), as the tree was when the page
#   was built, changes not yet committed included.
# The page never fetches these files: they are not part of its download.
# Usage: web-page-sources.sh SOURCES_DIR PAGE_DIR   (SOURCES_DIR as web-sources.sh filled it)
set -euo pipefail
SOURCES=$1
OUT=$2/sources
ROOT=$(realpath "$(dirname "$0")/..")

# The LGPL libraries linked into the page, and their folders of patches under web/.
declare -A lgpl=([libsdl1.2]=sdl [libmikmod]=mikmod)

rm -rf "$OUT"
mkdir -p "$OUT/patches"
for name in "${!lgpl[@]}"; do
    [[ -d $SOURCES/packages/$name ]] || { echo "no source package $name in $SOURCES" >&2; exit 1; }
    cp "$SOURCES/packages/$name"/* "$OUT/"
    if compgen -G "$ROOT/web/${lgpl[$name]}/patches/*.patch" >/dev/null; then
        mkdir -p "$OUT/patches/${lgpl[$name]}"
        cp "$ROOT/web/${lgpl[$name]}/patches/"*.patch "$OUT/patches/${lgpl[$name]}/"
    fi
done

# The tree as it is: `git stash create` makes a commit of the uncommitted changes without
# touching the tree or the stash, and prints nothing when there are none.
if git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    tree=$(git -C "$ROOT" stash create)
    git -C "$ROOT" archive --format=tar.gz --prefix=glintrow/ -o "$OUT/glintrow-source.tar.gz" \
        "${tree:-HEAD}"
else
    tar -C "$ROOT" -czf "$OUT/glintrow-source.tar.gz" --transform 's,^\.,glintrow,' \
        --exclude-vcs --exclude='./build*' --exclude=./dist .
fi
