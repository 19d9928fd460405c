#!/usr/bin/env bash
# With a display but no sound device the game still plays, silently.
source "$(dirname "$0")/lib.sh" "$1"
start_display
SDL_AUDIODRIVER=no-such-device start_game
find_window
wait_for_log "SDLAudio::SetMusic(Music1)"
grep -q '^SDLAudio::AddSoundFile(BadMove)$' "$LOG" || fail "sounds were not loaded in order"
click 320 240
wait_for_log "SDLAudio::PlaySound(Go)"
wait_for_landings 64  # the first board is in place
click 226 42
wait_for_log "SDLAudio::PlaySound(Select)"
stop_game
echo "PASS"
