# Compares two runs of play.sh kept with E2E_KEEP, the second on another SDL 1.2: their logs, and
# their pictures of a still game pixel for pixel. Sourced by the scripts that need it; they define
# fail.
# same_play REFERENCE_DIR RUN_DIR WHAT [SCALE [ALLOWED]]   (SCALE 2: the run drew every pixel as
# 2x2; ALLOWED: how many pixels of a picture may differ, 0 unless given)

# The landing sound's repeat guard reads the clock: landings a few milliseconds apart pass it or
# not as the frames happen to fall, on any SDL, so its lines are left out of the comparison.
same_play() {
    local reference=$1 run=$2 what=$3 scale=${4:-1} allowed=${5:-0} shot differ
    timeless() { grep -vxF 'SDLAudio::PlaySound(GemOnGem)' "$1/log.txt"; }
    grep -qxF 'SDLAudio::PlaySound(GemOnGem)' "$run/log.txt" || fail "no landing sound in the $what log"
    diff <(timeless "$reference") <(timeless "$run") >&2 || fail "the $what log differs from the classic one"
    # The shots of a still game: the title, the board after the swap, the hint button and the
    # hand pointer under the pointer, and the paused board.
    for shot in title board hint hand pause; do
        if [[ $scale == 1 ]]; then
            cp "$reference/$shot.png" "$run/expected.png"
        else
            convert "$reference/$shot.png" -sample "$((scale * 100))%" "$run/expected.png"
        fi
        differ=$("$(dirname "${BASH_SOURCE[0]}")/pixels_differ.sh" "$run/expected.png" "$run/$shot.png") ||
            fail "$shot of the $what run cannot be set beside the classic one"
        ((differ <= allowed)) ||
            fail "$shot in the $what run differs from the classic one in $differ pixels"
    done
}
