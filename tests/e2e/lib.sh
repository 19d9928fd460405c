# Shared helpers of the end-to-end tests: a private X server, the real game in it, its log.
# Usage: source lib.sh GLINTROW_BINARY; the game runs from the folder that holds the binary.
set -euo pipefail

GAME=$(realpath "$1")
GAME_DIR=$(dirname "$GAME")
WORK=$(mktemp -d)
LOG=$WORK/log.txt
ERR=$WORK/err.txt
XVFB_PID=""
GAME_PID=""
CAPTION="Glintrow - Ombrel Studio"

cleanup() {
    [[ -n "$GAME_PID" ]] && kill "$GAME_PID" 2>/dev/null || true
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- game log (tail) ---" >&2
    tail -n 40 "$LOG" >&2 || true
    echo "--- game stderr ---" >&2
    cat "$ERR" >&2 || true
    exit 1
}

# Starts Xvfb on a free display and exports DISPLAY.
start_display() {
    exec 9>"$WORK/display"
    Xvfb -displayfd 9 -screen 0 800x600x24 -nolisten tcp >"$WORK/xvfb.txt" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [[ -s "$WORK/display" ]] && break
        sleep 0.1
    done
    [[ -s "$WORK/display" ]] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$WORK/display")"
}

start_game() {
    (cd "$GAME_DIR" && SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec "$GAME" >"$LOG" 2>"$ERR") &
    GAME_PID=$!
}

# wait_for_log TEXT [SECONDS]: waits until the log holds a line containing TEXT.
wait_for_log() {
    local text=$1 seconds=${2:-20}
    for _ in $(seq $((seconds * 10))); do
        grep -qF -- "$text" "$LOG" && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for '$text'"
        sleep 0.1
    done
    fail "no '$text' in the log after ${seconds}s"
}

find_window() {
    WINDOW=$(xdotool search --sync --name "^${CAPTION}\$" | head -n1)
    [[ -n "$WINDOW" ]] || fail "no window titled '$CAPTION'"
}

# screenshot FILE: the game's window as a PNG.
screenshot() {
    import -window "$WINDOW" "$1" 2>/dev/null || fail "screenshot failed"
}

# pixel FILE X Y: the colour at (X, Y) as srgb(r,g,b).
pixel() {
    convert "$1" -format "%[pixel:p{$2,$3}]" info:
}

# click X Y: a left click at window coordinates.
click() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" sleep 0.1 click 1 sleep 0.1
}

# stop_game: asks the game to end as the window manager would and checks it exits with 0.
stop_game() {
    kill -TERM "$GAME_PID"
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [[ $status -eq 0 ]] || fail "exit status $status after SIGTERM"
}
