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

E2E_DIR=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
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
HELPER_PIDS=()  # other programs a test starts: they end with it, before its X server
CAPTION="Glintrow - Ombrel Studio"
# ImageMagick's own threads only slow it down on a machine whose cores are busy.
export MAGICK_THREAD_LIMIT=1
# How long a test waits for the thing it expects: generous, as a busy machine may be slow.
DEADLINE=${E2E_DEADLINE:-60}

cleanup() {
    stop_leftover_game
    local pid
    for pid in "${HELPER_PIDS[@]}"; do
        stop_within 2 "$pid" || true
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
    stop_within 2 "$GAME_PID" || true
    wait "$GAME_PID" 2>/dev/null || true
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
        # An Xvfb that ends meanwhile found the number taken.
        if within "$DEADLINE" display_answers_or_ended "$number" && ! ended "$XVFB_PID"; then
            export DISPLAY=":$number"
            return 0
        fi
        stop_display
    done
    fail "Xvfb did not start"
}

# display_answers_or_ended NUMBER: whether a client reaches display NUMBER, or its Xvfb has ended.
display_answers_or_ended() {
    ended "$XVFB_PID" || DISPLAY=":$1" xdpyinfo >/dev/null 2>&1
}

stop_display() {
    [[ -n "$XVFB_PID" ]] || return 0
    stop_within "$DEADLINE" "$XVFB_PID" || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
}

start_game() {
    (cd "$START_DIR" && SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec "$GAME" >"$LOG" 2>"$ERR") &
    GAME_PID=$!
}

# within SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds; returns 1
# when SECONDS have passed first. Every wait of the tests goes through here.
within() {
    local deadline=$((${EPOCHREALTIME/[.,]/} + $1 * 1000000))
    shift
    until "$@"; do
        ((${EPOCHREALTIME/[.,]/} < deadline)) || return 1
        sleep 0.1
    done
}

# ended PID: whether the process has ended (the shell that started it has seen it end).
ended() {
    ! kill -0 "$1" 2>/dev/null
}

# met_or_game_ended COMMAND...: whether COMMAND succeeds, or else the game has ended meanwhile
# (then GAME_ENDED_WAITING is set).
met_or_game_ended() {
    "$@" && return 0
    [[ -n "$GAME_PID" ]] && ended "$GAME_PID" && GAME_ENDED_WAITING=1
}

# wait_until WHAT COMMAND...: waits until COMMAND succeeds; fails naming WHAT when the game ends
# first or DEADLINE seconds have passed.
wait_until() {
    local what=$1
    shift
    GAME_ENDED_WAITING=""
    within "$DEADLINE" met_or_game_ended "$@" || fail "no $what after ${DEADLINE}s"
    [[ -z $GAME_ENDED_WAITING ]] || fail "the game ended while waiting for $what"
}

# stop_within SECONDS PID: asks the process to end (SIGTERM) and waits SECONDS for it; one still
# there then is killed (SIGKILL), and stop_within fails. The caller collects its status.
stop_within() {
    kill -TERM "$2" 2>/dev/null || return 0
    within "$1" ended "$2" && return 0
    kill -KILL "$2" 2>/dev/null || true
    return 1
}

# wait_for_log TEXT [COUNT]: waits until COUNT lines of the log (1 unless given) contain TEXT.
wait_for_log() {
    local text=$1 count=${2:-1} what="'$1' in the log"
    ((count == 1)) || what="$count lines with $what"
    wait_until "$what" log_holds "$text" "$count"
}

# log_count TEXT: how many lines of the log contain TEXT.
log_count() {
    grep -cF -- "$1" "$LOG" || true
}

# log_holds TEXT COUNT: whether at least COUNT lines of the log contain TEXT.
log_holds() {
    (($(log_count "$1") >= $2))
}

# wait_for_landings N: waits until N jewels have finished dropping since the game started; the
# first board is in place after 64.
wait_for_landings() {
    wait_for_log "finished dropping" "$1"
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
    STILL_SINCE=""
    rm -f "$WORK/last.ppm"
    wait_until "still $(basename "$1")" frame_still "$@"
}

# frame_still FILE [CHECK...]: one look for wait_for_frame; STILL_SINCE holds when the picture
# last changed, in microseconds.
frame_still() {
    # Uncompressed frames: quick to take on a busy machine, and equal pictures are equal bytes.
    local file=$1 shot=$WORK/frame.ppm last=$WORK/last.ppm now=${EPOCHREALTIME/[.,]/}
    shift
    screenshot "$shot"
    if (($# > 0)) && ! "$@" "$shot"; then
        STILL_SINCE=""
    elif [[ -n $STILL_SINCE ]] && cmp -s "$shot" "$last"; then
        ((now - STILL_SINCE >= 1000000)) || return 1
        convert "$shot" -define png:exclude-chunks=date,time "$file" || fail "could not write $file"
        return 0
    else
        mv "$shot" "$last"
        STILL_SINCE=$now
    fi
    return 1
}

# on_title FILE: whether a screenshot shows the title screen (its green underline).
on_title() {
    [[ "$(pixel "$1" 300 409)" == "srgb(0,255,0)" ]]
}

# pixels_differ A B [GEOMETRY]: how many pixels of two pictures (or of the given region) differ.
pixels_differ() {
    "$E2E_DIR/pixels_differ.sh" "$@"
}

# same_picture A B [GEOMETRY]: whether two pictures (or the given region of them) are equal.
same_picture() {
    [[ "$(pixels_differ "$@" 2>/dev/null)" == 0 ]]
}

# differs_from GEOMETRY BEFORE FILE: whether FILE differs from BEFORE there (the whole picture
# when GEOMETRY is empty): a check for wait_for_frame.
differs_from() {
    ! same_picture "$2" "$3" "$1"
}

# redrawn_on_key KEY BEFORE: presses KEY and whether the window then differs from BEFORE.
redrawn_on_key() {
    xdotool key "$1"
    screenshot "$WORK/redrawn.png"
    ! same_picture "$2" "$WORK/redrawn.png"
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

# stop_game [SECONDS]: asks the game to end as the window manager would; it must end within
# SECONDS (DEADLINE unless given) with status 0.
stop_game() {
    local pid=$GAME_PID status=0
    GAME_PID=""
    stop_within "${1:-$DEADLINE}" "$pid" || fail "the game did not end within ${1:-$DEADLINE}s of SIGTERM"
    wait "$pid" || status=$?
    [[ $status -eq 0 ]] || fail "exit status $status after SIGTERM"
}
