# Shared helpers of the end-to-end tests: a private X server, the real game in it, its log.
# Usage: source lib.sh GLINTROW_BINARY; the game runs from the folder that holds the binary.
# The environment may change that for the installed game and for other SDL libraries:
#   E2E_CWD        the folder the game is started in (the installed launcher starts from any)
#   E2E_RESOURCES  the game's Resources folder, when it is not beside the binary
#   E2E_SCALE      how many screen pixels one game pixel covers (SDL 1.2 on SDL 2 can scale)
#   E2E_SCREEN     the Xvfb screen, WIDTHxHEIGHTxDEPTH
#   E2E_LIBRARY    a path the running game must have mapped, to prove which SDL it runs on
#   E2E_DEADLINE   how many seconds a test waits for what it expects (60)
set -euo pipefail

GAME=$(realpath "$1")
GAME_DIR=$(dirname "$GAME")
START_DIR=${E2E_CWD:-$GAME_DIR}
RESOURCES=${E2E_RESOURCES:-$GAME_DIR/Resources}
SCALE=${E2E_SCALE:-1}
WORK=$(mktemp -d)
LOG=$WORK/log.txt
ERR=$WORK/err.txt
XVFB_PID=""
GAME_PID=""
HELPER_PIDS=()  # other X clients a test starts: they end with it, before its X server
CAPTION="Glintrow - Ombrel Studio"
# ImageMagick's own threads only slow it down on a machine whose cores are busy.
export MAGICK_THREAD_LIMIT=1
# How long a test waits for the thing it expects: generous, as a busy machine may be slow.
DEADLINE=${E2E_DEADLINE:-60}

cleanup() {
    stop_leftover_game
    local pid
    for pid in "${HELPER_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    stop_display
    rm -rf "$WORK"
}
trap cleanup EXIT

# A game still running when a check failed: asked to end, and killed if it has not within two
# seconds. On sdl12-compat a game that loses its X server while ending can hang in its exit.
stop_leftover_game() {
    [[ -n "$GAME_PID" ]] || return 0
    kill "$GAME_PID" 2>/dev/null || true
    (sleep 2 && kill -KILL "$GAME_PID" 2>/dev/null) &
    local watchdog=$!
    wait "$GAME_PID" 2>/dev/null || true
    kill "$watchdog" 2>/dev/null || true
    GAME_PID=""
}

fail() {
    echo "FAIL: $*" >&2
    echo "--- game log (tail) ---" >&2
    tail -n 40 "$LOG" >&2 || true
    echo "--- game stderr ---" >&2
    cat "$ERR" >&2 || true
    exit 1
}

# Starts Xvfb on a free display and exports DISPLAY. The number is drawn from a range no desktop
# uses and never the lowest free one: a server that is still shutting down removes its socket
# late, and a new server on its number would lose its own. The server is probed with a client
# before use; -noreset keeps it from resetting when that client, its last, goes away, which
# would turn the game's first connection away.
start_display() {
    local number
    for _ in $(seq 20); do
        number=$((RANDOM % 900 + 100))
        [[ -e /tmp/.X$number-lock ]] && continue
        Xvfb ":$number" -screen 0 "${E2E_SCREEN:-800x600x24}" -nolisten tcp -noreset \
            >"$WORK/xvfb.txt" 2>&1 &
        XVFB_PID=$!
        local deadline=$((SECONDS + DEADLINE))
        while ((SECONDS < deadline)); do
            kill -0 "$XVFB_PID" 2>/dev/null || break  # the number was taken meanwhile
            if DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
                export DISPLAY=":$number"
                return 0
            fi
            sleep 0.1
        done
        stop_display
    done
    fail "Xvfb did not start"
}

stop_display() {
    [[ -n "$XVFB_PID" ]] || return 0
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
}

start_game() {
    (cd "$START_DIR" && SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec "$GAME" >"$LOG" 2>"$ERR") &
    GAME_PID=$!
}

# wait_until WHAT COMMAND...: runs COMMAND every tenth of a second until it succeeds; fails
# naming WHAT when the game ends first or DEADLINE seconds have passed.
wait_until() {
    local what=$1 deadline=$((SECONDS + DEADLINE))
    shift
    until "$@"; do
        if [[ -n "$GAME_PID" ]] && ! kill -0 "$GAME_PID" 2>/dev/null; then
            fail "the game ended while waiting for $what"
        fi
        ((SECONDS < deadline)) || fail "no $what after ${DEADLINE}s"
        sleep 0.1
    done
}

# wait_for_log TEXT [SECONDS]: waits until the log holds a line containing TEXT.
wait_for_log() {
    local text=$1 DEADLINE=${2:-$DEADLINE}
    wait_until "'$text' in the log" grep -qF -- "$text" "$LOG"
}

# log_count TEXT: how many lines of the log contain TEXT.
log_count() {
    grep -cF -- "$1" "$LOG" || true
}

# wait_for_landings N: waits until N jewels have finished dropping since the game started; the
# first board is in place after 64.
wait_for_landings() {
    wait_until "$1 jewels landed" eval '[[ $(log_count "finished dropping") -ge '"$1"' ]]'
}

# wait_for_next_second SECONDS_SINCE_EPOCH: waits until the clock has left that second.
wait_for_next_second() {
    wait_until "the clock past $1" eval '[[ $(date +%s) -gt '"$1"' ]]'
}

# window_shown: whether the game's window is there, as WINDOW. Searched again and again rather
# than with xdotool's --sync, which gives up when a window it looks at goes away meanwhile (SDL 2
# opens and closes one as it starts).
window_shown() {
    WINDOW=$(xdotool search --name "^${CAPTION}\$" 2>/dev/null | head -n1) && [[ -n "$WINDOW" ]]
}

find_window() {
    wait_until "a window titled '$CAPTION'" window_shown
    # SDL 2 centres its window where SDL 1.2 leaves it at the origin; placing the window and the
    # pointer (at the classic screen's centre) makes their pictures comparable.
    xdotool windowmove --sync "$WINDOW" 0 0
    xdotool mousemove $(scaled 400 300)
    if [[ -n "${E2E_LIBRARY:-}" ]]; then
        grep -qF -- "$E2E_LIBRARY" "/proc/$GAME_PID/maps" || fail "the game has not loaded $E2E_LIBRARY"
    fi
}

# scaled N...: game coordinates as screen coordinates.
scaled() {
    local n
    for n in "$@"; do echo $((n * SCALE)); done
}

# region WIDTH HEIGHT X Y: an ImageMagick geometry of a game rectangle on the screen.
region() {
    local s=($(scaled "$@"))
    echo "${s[0]}x${s[1]}+${s[2]}+${s[3]}"
}

# screenshot FILE: the game's window as a picture, in the format FILE's name ends with (.png).
screenshot() {
    import -window "$WINDOW" "$1" 2>/dev/null || fail "screenshot failed"
}

# wait_for_frame FILE [CHECK...]: screenshots the window until CHECK FILE succeeds (when given)
# and the picture has then stayed the same for a whole second, and keeps that picture as FILE.
# Animations (a falling jewel, the jewel under the pointer) never hold still that long.
wait_for_frame() {
    # Uncompressed frames: quick to take on a busy machine, and equal pictures are equal bytes.
    local file=$1 deadline=$((SECONDS + DEADLINE)) since="" shot=$WORK/frame.ppm last=$WORK/last.ppm
    shift
    rm -f "$last"
    while :; do
        screenshot "$shot"
        if (($# == 0)) || "$@" "$shot"; then
            if [[ -n $since ]] && cmp -s "$shot" "$last"; then
                if ((${EPOCHREALTIME/[.,]/} - since >= 1000000)); then
                    convert "$shot" -define png:exclude-chunks=date,time "$file" || fail "could not write $file"
                    return 0
                fi
            else
                mv "$shot" "$last"
                since=${EPOCHREALTIME/[.,]/}
            fi
        else
            since=""
        fi
        if [[ -n "$GAME_PID" ]] && ! kill -0 "$GAME_PID" 2>/dev/null; then
            fail "the game ended while waiting for a still $(basename "$file")"
        fi
        ((SECONDS < deadline)) || fail "no still $(basename "$file") after ${DEADLINE}s"
        sleep 0.1
    done
}

# on_title FILE: whether a screenshot shows the title screen (its green underline).
on_title() {
    [[ "$(pixel "$1" 300 409)" == "srgb(0,255,0)" ]]
}

# same_picture A B [GEOMETRY]: whether two pictures (or the given part of them) are equal.
same_picture() {
    local extract=()
    [[ -n "${3:-}" ]] && extract=(-extract "$3")
    [[ "$(compare -metric AE "${extract[@]}" "$1" "$2" null: 2>&1 || true)" == 0 ]]
}

# pixel FILE X Y: the colour at game coordinates (X, Y) as srgb(r,g,b).
pixel() {
    convert "$1" -format "%[pixel:p{$(($2 * SCALE)),$(($3 * SCALE))}]" info:
}

# point X Y: the pointer to game coordinates.
point() {
    xdotool mousemove --window "$WINDOW" $(scaled "$1" "$2")
}

# click X Y: a left click at game coordinates.
click() {
    xdotool mousemove --window "$WINDOW" $(scaled "$1" "$2") sleep 0.1 click 1 sleep 0.1
}

# stop_game: asks the game to end as the window manager would and checks it exits with 0.
stop_game() {
    kill -TERM "$GAME_PID"
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [[ $status -eq 0 ]] || fail "exit status $status after SIGTERM"
}
