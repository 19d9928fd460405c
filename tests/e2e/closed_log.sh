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
WINDOW=""
for _ in $(seq 100); do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended when its log reader went away"
    WINDOW=$(xdotool search --name "^${CAPTION}\$" | head -n1) && [[ -n "$WINDOW" ]] && break
    sleep 0.1
done
[[ -n "$WINDOW" ]] || fail "no window titled '$CAPTION'"
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended when its log reader went away"
screenshot "$WORK/title.png"
[[ "$(pixel "$WORK/title.png" 300 409)" == "srgb(0,255,0)" ]] || fail "no title screen"

click 320 100
sleep 2  # the first board falls into place
screenshot "$WORK/board.png"
[[ "$(pixel "$WORK/board.png" 300 409)" != "srgb(0,255,0)" ]] || fail "still on the title screen"
[[ "$(pixel "$WORK/board.png" 226 60)" != "srgb(0,0,0)" ]] || fail "the board is black"

stop_game
echo "PASS"
