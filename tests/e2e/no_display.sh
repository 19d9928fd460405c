#!/usr/bin/env bash
# Started with no display at all, the game says why on standard error and exits with 1.
source "$(dirname "$0")/lib.sh" "$1"
status=0
(cd "$GAME_DIR" && env -u DISPLAY -u SDL_VIDEODRIVER "$GAME" >"$LOG" 2>"$ERR") || status=$?
[[ $status -eq 1 ]] || fail "exit status $status, expected 1"
grep -q '^Unable to init SDL: ' "$ERR" || fail "no 'Unable to init SDL' line on standard error"
[[ "$(head -n2 "$LOG")" == $'Init()\nSDLRenderer::Init()' ]] || fail "unexpected log"
echo "PASS"
