#!/usr/bin/env bash
# Without its font the game cannot show text: it says so on standard error and exits with 1.
source "$(dirname "$0")/lib.sh" "$1"
mkdir -p "$WORK/game"
cp -r "$GAME_DIR/Resources" "$WORK/game/"
cp "$GAME" "$WORK/game/"
rm "$WORK/game/Resources/SIPLDB__.TTF"
status=0
(cd "$WORK/game" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./glintrow >"$LOG" 2>"$ERR") ||
    status=$?
[[ $status -eq 1 ]] || fail "exit status $status, expected 1"
printf 'Fatal Error!\nCould not load font!\r\nCheck resources folder!\n' | cmp -s - "$ERR" ||
    fail "standard error does not hold the two texts"
[[ "$(tail -n1 "$LOG")" == "SDLRenderer::AddFont(Default)" ]] || fail "the game went on past the font"
echo "PASS"
