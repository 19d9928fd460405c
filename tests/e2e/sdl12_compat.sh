#!/usr/bin/env bash
# The same game on sdl12-compat, the SDL 1.2 that modern distributions ship on top of SDL 2: the
# play test on the classic library, again on sdl12-compat, and again with sdl12-compat scaling
# the window 2x. All three write the same log; the pictures match the classic ones, doubled
# pixel for pixel in the scaled run, where every click lands at doubled coordinates.
set -euo pipefail
GAME=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Debian's package, unpacked into the build tree: nothing is installed on the machine.
COMPAT=$(dirname "$GAME")/sdl12-compat
LIBRARY=$COMPAT/root/usr/lib/x86_64-linux-gnu/sdl12-compat
if [[ ! -e $LIBRARY/libSDL-1.2.so.0 ]]; then
    mkdir -p "$COMPAT"
    (cd "$COMPAT" && apt-get download libsdl1.2-compat 2>/dev/null) || fail "apt-get download failed"
    dpkg-deb -x "$(ls "$COMPAT"/libsdl1.2-compat_*.deb | head -n1)" "$COMPAT/root"
fi

mkdir "$WORK"/{classic,compat,scaled}
E2E_KEEP=$WORK/classic bash "$HERE/play.sh" "$GAME" || fail "the play test on classic SDL 1.2"
E2E_KEEP=$WORK/compat E2E_LIBRARY=$LIBRARY/libSDL-1.2.so LD_LIBRARY_PATH=$LIBRARY \
    bash "$HERE/play.sh" "$GAME" || fail "the play test on sdl12-compat"
E2E_KEEP=$WORK/scaled E2E_LIBRARY=$LIBRARY/libSDL-1.2.so LD_LIBRARY_PATH=$LIBRARY \
    SDL12COMPAT_WINDOW_SCALING=2 SDL12COMPAT_SCALE_METHOD=nearest \
    E2E_SCALE=2 E2E_SCREEN=1600x1200x24 \
    bash "$HERE/play.sh" "$GAME" || fail "the play test on sdl12-compat scaled 2x"

source "$HERE/same_play.sh"
same_play "$WORK/classic" "$WORK/compat" sdl12-compat
same_play "$WORK/classic" "$WORK/scaled" "sdl12-compat scaled 2x" 2
echo "PASS"
