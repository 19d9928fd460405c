#!/usr/bin/env bash
# The log's reader goes away early, as `glintrow | head -3` does: the game plays on regardless
# and still ends cleanly when asked to.
source "$(dirname "$0")/lib.sh" "$1"
start_display

mkfifo "$WORK/log.pipe"
(cd "$GAME_DIR" && SDL_AUDIODRIVER=dummy exec "$GAME" >"$WORK/log.pipe" 2>"$ERR") &
GAME_PID=$!
head -n 3 <"$WORK/log.pipe" >"$LOG"
[[ $(wc -l <"$LOG") -eq 3 ]] || fail "the reader did not get the first lines"

# The start-up goes on writing to the closed pipe, so the game may end before its window opens.
# The log is gone, so the screen tells where the game is.
wait_until "a window titled '$CAPTION'" window_shown
wait_for_frame "$WORK/title.png" on_title

click 320 100
point 60 20  # off the board, where no jewel turns under the pointer
# The first board has fallen into place when the title is gone and the picture holds still.
off_title() { ! on_title "$1"; }
wait_for_frame "$WORK/board.png" off_title
[[ "$(pixel "$WORK/board.png" 226 60)" != "srgb(0,0,0)" ]] || fail "the board is black"

stop_game
echo "PASS"
