#!/usr/bin/env bash
# The log's reader stops reading (a pipe to a busy or stopped program) for several minutes' worth
# of log: the game keeps drawing; once the reader reads again it gets the whole log, in order.
# Stalled again, the game still ends at once with status 0 on SIGTERM.
source "$(dirname "$0")/lib.sh" "$1"
start_display

FIFO=$WORK/log.pipe
READER=""
trap '[[ -z "$READER" ]] || kill -KILL "$READER" 2>/dev/null; cleanup' EXIT
mkfifo "$FIFO"
cat <"$FIFO" >"$LOG" &
READER=$!
(cd "$GAME_DIR" && SDL_AUDIODRIVER=dummy exec "$GAME" >"$FIFO" 2>"$ERR") &
GAME_PID=$!
find_window
wait_for_log "SDLAudio::SetMusic(Music1)"
click 320 100
wait_for_log "Jewel (likely:"
# Keys go through the X server's test extension, with real times: SDL would take keys sent to
# the window with no time, one after another, for the keyboard's auto-repeat and drop them.
xdotool windowfocus --sync "$WINDOW"

PRESSES=0
# count TIMES: key c, which counts the moves on the board and logs a third of a kilobyte or more each
# time without changing the game.
count() {
    xdotool key --delay 10 $(printf 'c %.0s' $(seq "$1"))
    PRESSES=$((PRESSES + $1))
}
counts_logged() { grep -cx 'AlgorithmHelper::CountAvailableMoves' "$LOG" || true; }
# ends_with_count: the log's last lines are a count of moves asked for with key c.
ends_with_count() {
    [[ -z "$(tail -n 4 "$LOG" | tr -d '\n')" && "$(tail -n 5 "$LOG" | head -n 1)" == Retval:* ]]
}

# keeps_drawing: the picture changes within 30 seconds while key n rebuilds the background.
keeps_drawing() {
    screenshot "$WORK/before.png"
    local deadline=$((SECONDS + 30)) changed
    while ((SECONDS < deadline)); do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
        xdotool key n
        screenshot "$WORK/after.png"
        changed=$(compare -metric AE "$WORK/before.png" "$WORK/after.png" null: 2>&1 || true)
        [[ "$changed" -gt 0 ]] && return 0
    done
    fail "the picture has not changed for 30s while the log's reader is stopped"
}

# Paused, the board logs nothing of itself, only what the keys ask for: after one count of
# moves the log comes to rest, with every count so far in it.
xdotool key p
count 1
deadline=$((SECONDS + 30))
until ends_with_count; do
    ((SECONDS < deadline)) || fail "the log did not come to rest after a count of moves"
    sleep 0.1
done
PRESSES=$(counts_logged)

# Stalled: far more log than a pipe holds (64 KiB) waits for the reader.
stalled_at=$(stat -c %s "$LOG")
kill -STOP "$READER"
count 800
keeps_drawing
count 1  # the last action
kill -CONT "$READER"

# The reader gets everything: every count of moves, the last one at the end.
deadline=$((SECONDS + 60))
until [[ $(counts_logged) -eq $PRESSES ]] && ends_with_count; do
    ((SECONDS < deadline)) ||
        fail "the log has $(counts_logged) of $PRESSES counts of moves or does not end with one"
    sleep 0.1
done
volume=$(($(stat -c %s "$LOG") - stalled_at))
echo "logged while the reader was stopped: $volume bytes"
((volume > 3 * 65536)) || fail "only $volume bytes were logged while the reader was stopped"

# Every line is whole and one the game writes; every deal and every count of moves is complete.
N='-?[0-9]+'
grep -Evx -e '' -e '(Init|GameBoard::Init|SDLRenderer::Init|SDLAudio::Init)\(\)' \
    -e '(SDLRenderer|SDLAudio)::[A-Za-z]+\([A-Za-z0-9.-]+\)' -e 'Reset!!' -e "Retval: $N" \
    -e 'AlgorithmHelper::(CountAvailableMoves|ProcessMatch3|ProcessDrop|GenerateNewBoard)' \
    -e " Match: (rot $N, type [A-Za-z] |type i (\(##_#\) |\(#_##\) |\(Inverted: !\) )?)at $N, $N" \
    -e '(End )?RemoveAndSpawn\(\)' -e " Dealing with dead jewel at \[$N\]\[$N\]" \
    -e "Swap \[$N\]\[$N\]-\[$N\]\[$N\], " -e " Jewel move: \(y:$N\)->\(y:$N\) " \
    -e "Resetting drop target! From $N to $N" \
    -e "For jewel at \[$N\]\[$N\], Drop target dropping from $N to $N" \
    -e "Jewel \(likely:\[$N\]\[$N\]\) finished dropping at y:$N" "$LOG" >"$WORK/odd.txt" &&
    fail "lines the game does not write: $(head -n 3 "$WORK/odd.txt")"
awk '
    expect != "" && $0 !~ expect { print NR ": " $0 " where " expect " belongs"; bad = 1 }
    { expect = "" }
    counting && /^ Match: / { matches++; next }
    counting && /^Retval: / && $2 != matches { print NR ": " $0 " after " matches " matches"; bad = 1 }
    counting && !/^Retval: / { print NR ": " $0 " inside a count of moves"; bad = 1 }
    { counting = 0 }
    /^Retval: / { expect = "^$" }
    /^AlgorithmHelper::CountAvailableMoves$/ { counting = 1; matches = 0 }
    /^AlgorithmHelper::ProcessMatch3$/ { expect = "^Retval: " }
    /^Reset!!$/ { reset = NR }
    reset && NR == reset + 2 && $0 != "AlgorithmHelper::GenerateNewBoard" { print NR ": no deal after Reset!!"; bad = 1 }
    END { exit bad }' "$LOG" >"$WORK/broken.txt" || fail "the log is broken: $(head -n 3 "$WORK/broken.txt")"

# Stalled again, well past what the pipe holds: SIGTERM still ends the game at once.
kill -STOP "$READER"
count 300
keeps_drawing
asked=${EPOCHREALTIME/./}
kill -TERM "$GAME_PID"
deadline=$((SECONDS + 10))
while kill -0 "$GAME_PID" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "the game did not end within 10s of SIGTERM"
    sleep 0.01
done
echo "ended within $(((${EPOCHREALTIME/./} - asked) / 1000)) ms of SIGTERM"
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
[[ $status -eq 0 ]] || fail "exit status $status after SIGTERM"
kill -CONT "$READER"
wait "$READER"
READER=""
# The game ended with log still queued behind the full pipe: the reader got fewer counts.
delivered=$(counts_logged)
((delivered < PRESSES)) || fail "all $PRESSES counts of moves reached the reader: the pipe never filled"
echo "PASS"
