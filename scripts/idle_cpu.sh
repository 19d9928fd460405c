#!/usr/bin/env bash
# Idle CPU of the real game against a bare SDL loop with the same pacing, both on a private
# X server, one after the other, plus the game's peak resident memory.
#
# Usage: scripts/idle_cpu.sh [BUILD_FOLDER]   (default: build; it must hold glintrow,
#        Resources and bench/bare_loop)
# The game starts, a click leaves the title screen, the pointer rests on the side panel and
# the first board falls and comes to rest; then its CPU time is read over MEASURE_SECONDS.
# Audio uses SDL's dummy driver unless SDL_AUDIODRIVER says otherwise, so the mixer still
# mixes the music as it would for a sound card.
set -euo pipefail

BUILD=$(realpath "${1:-build}")
GAME=$BUILD/glintrow
BARE=$BUILD/bench/bare_loop
SETTLE_SECONDS=${SETTLE_SECONDS:-3}    # the board falls in and comes to rest
MEASURE_SECONDS=${MEASURE_SECONDS:-10}
REST_X=110  # the pointer rests over the side panel, on no button
REST_Y=110
CLOCK_TICKS=$(getconf CLK_TCK)

[[ -x "$GAME" ]] || { echo "no game at $GAME (build first)" >&2; exit 1; }
[[ -x "$BARE" ]] || { echo "no bare loop at $BARE (build first)" >&2; exit 1; }

WORK=$(mktemp -d)
XVFB_PID=""
RUN_PID=""
cleanup() {
    [[ -n "$RUN_PID" ]] && kill "$RUN_PID" 2>/dev/null || true
    if [[ -n "$XVFB_PID" ]]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true  # the next run may want the same display
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

# -noreset: SDL 1.2 opens the display twice, and a server that reset when the first connection
# closed would refuse the second now and then.
start_display() {
    exec 9>"$WORK/display"
    Xvfb -displayfd 9 -screen 0 800x600x24 -nolisten tcp -noreset >"$WORK/xvfb.txt" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [[ -s "$WORK/display" ]] && break
        sleep 0.1
    done
    [[ -s "$WORK/display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$WORK/display")"
}

# cpu_ticks PID: user plus system time of the process so far, in clock ticks. The fields are
# counted after the command name, which may itself hold spaces.
cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat")
    stat=${stat##*) }
    awk '{ print $12 + $13 }' <<<"$stat"
}

# measure PID: percent of one core used over MEASURE_SECONDS.
measure() {
    local before after
    before=$(cpu_ticks "$1")
    sleep "$MEASURE_SECONDS"
    after=$(cpu_ticks "$1")
    awk -v t=$((after - before)) -v hz="$CLOCK_TICKS" -v s="$MEASURE_SECONDS" \
        'BEGIN { printf "%.2f", 100 * t / hz / s }'
}

# window_of NAME: waits for the window titled NAME and prints its id.
window_of() {
    local id
    id=$(xdotool search --sync --name "^$1\$" | head -n1)
    [[ -n "$id" ]] || { echo "no window titled '$1'" >&2; exit 1; }
    echo "$id"
}

stop_run() {
    kill "$RUN_PID" 2>/dev/null || true
    wait "$RUN_PID" 2>/dev/null || true
    RUN_PID=""
}

start_display

# The game, from its folder so that it finds Resources, its log dropped.
(cd "$BUILD" && SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec "$GAME" >/dev/null 2>"$WORK/game.err") &
RUN_PID=$!
window=$(window_of "Glintrow - Ombrel Studio")
xdotool mousemove --window "$window" 320 240 sleep 0.2 click 1 sleep 0.2
xdotool mousemove --window "$window" "$REST_X" "$REST_Y"
sleep "$SETTLE_SECONDS"
game_cpu=$(measure "$RUN_PID")
game_peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$RUN_PID/status")
stop_run

"$BARE" >/dev/null 2>"$WORK/bare.err" &
RUN_PID=$!
window_of "bare_loop" >/dev/null
sleep "$SETTLE_SECONDS"
bare_cpu=$(measure "$RUN_PID")
stop_run

echo "Idle CPU over ${MEASURE_SECONDS} s (percent of one core):"
echo "  game at rest  ${game_cpu} %"
echo "  bare loop     ${bare_cpu} %"
awk -v g="$game_cpu" -v b="$bare_cpu" \
    'BEGIN { if (b > 0) printf "  ratio         %.2f x\n", g / b; else print "  ratio         n/a" }'
awk -v k="$game_peak_kb" 'BEGIN { printf "Game peak resident memory (VmHWM): %.1f MB\n", k / 1024 }'
