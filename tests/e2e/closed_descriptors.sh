#!/usr/bin/env bash
# Started with standard output or standard error closed (`glintrow >&-`, `glintrow 2>&-`), as
# some launchers and service managers do, on a machine without a sound card: the game shows its
# title, plays, and ends with status 0 when asked to.
source "$(dirname "$0")/lib.sh" "$1"
start_display

# picture_shows X Y is|not COLOUR: whether the pixel at game coordinates (X, Y) is, or is not,
# COLOUR now; wait_for_picture waits until it is so.
picture_shows() {
    local x=$1 y=$2 want=$3 colour=$4 seen
    screenshot "$WORK/frame.png"
    seen=$(pixel "$WORK/frame.png" "$x" "$y")
    [[ ($want == is && "$seen" == "$colour") || ($want == not && "$seen" != "$colour") ]]
}
wait_for_picture() {
    wait_until "the pixel at ($1, $2) $3 $4" picture_shows "$@"
}

for closed in stdout stderr; do
    echo "--- $closed closed"
    # No sound card and no SDL_AUDIODRIVER: the sound library looks for a device and finds none.
    if [[ $closed == stdout ]]; then
        (cd "$GAME_DIR" && unset SDL_AUDIODRIVER && exec "$GAME" >&- 2>"$ERR") &
    else
        (cd "$GAME_DIR" && unset SDL_AUDIODRIVER && exec "$GAME" >"$LOG" 2>&-) &
    fi
    GAME_PID=$!
    find_window
    wait_for_picture 300 409 is "srgb(0,255,0)"  # the title's green underline
    click 320 100
    wait_for_picture 300 409 not "srgb(0,255,0)"
    wait_for_picture 226 60 not "srgb(0,0,0)"  # a jewel of the first board
    if [[ $closed == stderr ]]; then
        grep -qx 'SDLAudio::PlaySound(Go)' "$LOG" || fail "no log of play starting"
    fi
    stop_game 10
done
echo "PASS"
