#!/usr/bin/env bash
# Every start shows the same first board; a board dealt later (key r) follows the clock's seed.
source "$(dirname "$0")/lib.sh" "$1"
start_display

# section FROM TO FILE: the log lines strictly between the first FROM and the next TO.
section() { awk -v from="$1" -v to="$2" '$0 == from {on = 1; next} on && $0 == to {exit} on' "$3"; }
# dealt: the log of the deal on key r, up to its count of moves; fails while that is not there.
dealt() {
    awk '/^Reset!!$/ {on = 1} on {print} on && /^AlgorithmHelper::CountAvailableMoves$/ {counting = 1}
         counting && /^Retval:/ {done = 1; exit} END {exit !done}' "$LOG"
}

for run in 1 2; do
    LOG=$WORK/log$run.txt
    start_game
    find_window
    wait_for_log "SDLAudio::SetMusic(Music1)"
    xdotool key --window "$WINDOW" r
    wait_for_log "Reset!!"
    # The new board is dealt when its moves have been counted.
    wait_until "the new board's moves counted" eval 'dealt >"$WORK/reset$run.txt"'
    stop_game
    stopped=$(date +%s)
    section "GameBoard::Init()" "SDLRenderer::AddImage(Hint-Hover)" "$LOG" >"$WORK/first$run.txt"
    wait_for_next_second "$stopped"  # the next start reads another second from the clock
done

[[ -s "$WORK/first1.txt" ]] || fail "no board dealt at start-up"
cmp -s "$WORK/first1.txt" "$WORK/first2.txt" || fail "the first boards of two starts differ"
cmp -s "$WORK/reset1.txt" "$WORK/reset2.txt" && fail "two starts dealt the same board on key r"
echo "PASS"
