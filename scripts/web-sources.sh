#!/usr/bin/env bash
# The sources of the libraries the page is built from, as web/libraries.tsv lists them.
#
# web-sources.sh unpack DIR
#   Unpacks each library into DIR/NAME: a Debian source package at its pinned version (apt checks
#   it against its signed source index; the files apt fetched, .dsc, original and Debian
#   tarballs, are kept in DIR/packages/NAME), or a copy of its folder of the tree; then applies
#   the game's patches for the browser (web/FOLDER/patches). A library already unpacked is kept
#   while its version, its files in the tree and its patches stay the same.
#
# web-sources.sh ship DIR PAGE_DIR
#   Puts the sources of the page beside it, in PAGE_DIR/sources, so that whoever has the page can
#   rebuild its LGPL libraries, changed or not, and link them with the game again: their source
#   packages as apt fetched them (unpack with `dpkg-source -x FILE.dsc`), the game's patches to
#   them (patches/FOLDER/, applied with `patch -p1`), and the game's own source tree,
#   glintrow-source.tar.gz (its code, the vendored libraries in third_party/, the page's drivers
#   for SDL and the build), as the tree was when the page was built, changes not yet committed
#   included. The page never fetches these files: they are not part of its download.
set -euo pipefail
ROOT=$(realpath "$(dirname "$0")/..")

# Prints the table's rows, comments and blank lines left out.
libraries() { grep -vE '^(#|$)' "$ROOT/web/libraries.tsv"; }

# patches_of FOLDER: the game's patches in web/FOLDER/patches, none for "-".
patches_of() {
    [[ $1 != - ]] || return 0
    compgen -G "$ROOT/web/$1/patches/*.patch" | sort || true
}

unpack_package() {
    local name=$1 version=$2 folder
    rm -rf download && mkdir download
    (cd download && apt-get source -qq --only-source "$name=$version" >apt.log 2>&1) || {
        cat download/apt.log >&2
        exit 1
    }
    folder=$(find download -mindepth 1 -maxdepth 1 -type d | head -n1)
    [[ -n $folder ]] || { echo "apt-get source $name=$version unpacked nothing" >&2; exit 1; }
    mv "$folder" "$name"
    mkdir -p "packages/$name"
    find download -maxdepth 1 -type f ! -name apt.log -exec mv -t "packages/$name" {} +
    rm -rf download
}

unpack() {
    mkdir -p "$1"
    cd "$1"
    local name from folder patches stamp
    while IFS=$'\t' read -r name from folder _ _; do
        mapfile -t patches < <(patches_of "$folder")
        if [[ $from == third_party/* ]]; then
            stamp="$from $(cd "$ROOT/$from" && find . -type f | sort | xargs cat | sha256sum)"
        else
            stamp="$name=$from"
        fi
        stamp="$stamp $(cat "${patches[@]}" /dev/null | sha256sum)"
        [[ -d $name && ($from == third_party/* || -d packages/$name) &&
            "$(cat "$name.stamp" 2>/dev/null)" == "$stamp" ]] && continue
        rm -rf "$name" "packages/$name"
        if [[ $from == third_party/* ]]; then
            cp -r "$ROOT/$from" "$name"
        else
            unpack_package "$name" "$from"
        fi
        for patch in "${patches[@]}"; do
            patch -s -d "$name" -p1 <"$patch"
        done
        echo "$stamp" >"$name.stamp"
    done < <(libraries)
}

ship() {
    local sources=$1 out=$2/sources name from folder shipped patch
    rm -rf "$out"
    mkdir -p "$out/patches"
    while IFS=$'\t' read -r name from folder _ shipped; do
        [[ $shipped == sources ]] || continue
        [[ -d $sources/packages/$name ]] ||
            { echo "no source package $name in $sources" >&2; exit 1; }
        cp "$sources/packages/$name"/* "$out/"
        for patch in $(patches_of "$folder"); do
            mkdir -p "$out/patches/$folder"
            cp "$patch" "$out/patches/$folder/"
        done
    done < <(libraries)

    # The tree as it is: `git stash create` makes a commit of the uncommitted changes without
    # touching the tree or the stash, and prints nothing when there are none. The index is
    # refreshed first: a file touched but unchanged would make it fail with nothing to say.
    if git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        local tree
        git -C "$ROOT" update-index -q --refresh || true
        tree=$(git -C "$ROOT" stash create)
        git -C "$ROOT" archive --format=tar.gz --prefix=glintrow/ \
            -o "$out/glintrow-source.tar.gz" "${tree:-HEAD}"
    else
        tar -C "$ROOT" -czf "$out/glintrow-source.tar.gz" --transform 's,^\.,glintrow,' \
            --exclude-vcs --exclude='./build*' --exclude=./dist .
    fi
}

case ${1:-} in
unpack) unpack "$2" ;;
ship) ship "$2" "$3" ;;
*)
    echo "usage: web-sources.sh unpack DIR | ship DIR PAGE_DIR" >&2
    exit 2
    ;;
esac
