#!/usr/bin/env bash
# The install rules outside Debian's layout: a build installed under another prefix into a
# DESTDIR copy, played through its launcher started in /.
# Usage: install_prefix.sh BUILD_DIR
set -euo pipefail
BUILD=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
STAGE=$(mktemp -d)
trap 'rm -rf "$STAGE"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
PREFIX=/opt/glintrow
DESTDIR=$STAGE cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || fail "cmake --install"
TREE=$STAGE$PREFIX
for file in games/glintrow lib/games/glintrow/glintrow share/applications/glintrow.desktop \
    share/man/man6/glintrow.6 share/icons/hicolor/scalable/apps/glintrow.svg \
    share/games/glintrow/Resources/JewelSheet.tga; do
    [[ -f $TREE/$file ]] || fail "no $PREFIX/$file"
done
[[ ! -e $TREE/share/games/glintrow/Resources/.generated ]] || fail "the build's stamp was installed"
E2E_CWD=/ E2E_RESOURCES=$TREE/share/games/glintrow/Resources \
    bash "$HERE/../e2e/play.sh" "$TREE/games/glintrow" || fail "the play test through the launcher"
echo "PASS"
