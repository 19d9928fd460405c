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

# The landing sound's repeat guard reads the clock: landings a few milliseconds apart pass it or
# not as the frames happen to fall, on any SDL, so its lines are left out of the comparison.
timeless() { grep -vxF 'SDLAudio::PlaySound(GemOnGem)' "$WORK/$1/log.txt"; }
for run in compat scaled; do
    grep -qxF 'SDLAudio::PlaySound(GemOnGem)' "$WORK/$run/log.txt" || fail "no landing sound in the $run log"
    diff <(timeless classic) <(timeless "$run") >&2 || fail "the $run log differs from the classic one"
done
# The shots of a still game: the title, the hint button and the hand pointer under the pointer,
# and the paused board. The others are taken while the swapped jewels may still be moving.
for shot in title hint hand pause; do
    differ=$(compare -metric AE "$WORK/classic/$shot.png" "$WORK/compat/$shot.png" null: 2>&1 || true)
    [[ "$differ" == 0 ]] || fail "$shot on sdl12-compat differs in $differ pixels"
    convert "$WORK/classic/$shot.png" -sample 200% "$WORK/doubled.png"
    differ=$(compare -metric AE "$WORK/doubled.png" "$WORK/scaled/$shot.png" null: 2>&1 || true)
    [[ "$differ" == 0 ]] || fail "$shot scaled 2x differs from the classic one doubled in $differ pixels"
done
echo "PASS"
