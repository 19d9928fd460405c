#!/usr/bin/env bash
# Every start shows the same first board; a board dealt later (key r) follows the clock's seed.
source "$(dirname "$0")/lib.sh" "$1"
start_display

# section FROM TO FILE: the log lines strictly between the first FROM and the next TO.
section() { awk -v from="$1" -v to="$2" '$0 == from {on = 1; next} on && $0 == to {exit} on' "$3"; }

for run in 1 2; do
    LOG=$WORK/log$run.txt
    start_game
    find_window
    wait_for_log "SDLAudio::SetMusic(Music1)"
    xdotool key --window "$WINDOW" r
    wait_for_log "Reset!!"
    wait_for_log "Retval:"
    sleep 0.5
    stop_game
    section "GameBoard::Init()" "SDLRenderer::AddImage(Hint-Hover)" "$LOG" >"$WORK/first$run.txt"
    awk '/^Reset!!$/ {on = 1} on' "$LOG" >"$WORK/reset$run.txt"
    sleep 1.1  # the next start reads another second from the clock
done

[[ -s "$WORK/first1.txt" ]] || fail "no board dealt at start-up"
cmp -s "$WORK/first1.txt" "$WORK/first2.txt" || fail "the first boards of two starts differ"
cmp -s "$WORK/reset1.txt" "$WORK/reset2.txt" && fail "two starts dealt the same board on key r"
echo "PASS"
