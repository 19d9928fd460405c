#!/usr/bin/env bash
# The X server goes away in the middle of play: the game says so in one plain line on standard
# error and ends with status 1.
source "$(dirname "$0")/lib.sh" "$1"
start_display
start_game
wait_for_log "SDLAudio::SetMusic(Music1)"
find_window
click 320 240
wait_for_log "SDLAudio::PlaySound(Go)"
stop_display
wait_until "end of the game after its display went away" ended "$GAME_PID"
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
[[ $status -eq 1 ]] || fail "exit status $status, expected 1"
printf 'Glintrow: the display closed; quitting.\n' | cmp -s - "$ERR" ||
    fail "standard error does not hold the one line"
echo "PASS"
