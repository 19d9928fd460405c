#!/usr/bin/env bash
# One scripted game, played by the desktop build in Xvfb and by the page in headless Chromium
# (play.js, with the same pointer, clicks and keys): the title, the board at rest, the hint
# button under the pointer and the pause screen must be the same pictures pixel for pixel, and
# the page's console must hold the desktop's log line for line.
# Usage: same_game.sh DESKTOP_GAME PAGE_DIR   (NODE_PATH must reach playwright-core)
source "$(dirname "$0")/../e2e/lib.sh" "$1"
PAGE_DIR=$(realpath "$2")
HERE=$(dirname "$(realpath "$0")")
SERVER_PID=""
mkdir "$WORK/desktop" "$WORK/browser"

SETTLE=0.3  # seconds for the pointer's picture and the hover to be drawn
FALL=2      # seconds for the first board to fall into place

stop_server() {
    [[ -n "$SERVER_PID" ]] && kill "$SERVER_PID" 2>/dev/null
    SERVER_PID=""
}
trap 'stop_server; cleanup' EXIT

# wait_for_count TEXT N: waits until N lines of the log hold TEXT.
wait_for_count() {
    for _ in $(seq 200); do
        [[ $(grep -cF -- "$1" "$LOG") -ge $2 ]] && return 0
        sleep 0.1
    done
    fail "fewer than $2 lines with '$1' in the log"
}

desktop_shot() {
    sleep $SETTLE
    screenshot "$WORK/desktop/$1.png"
}

play_on_desktop() {
    start_display
    start_game
    find_window
    wait_for_log "SDLAudio::SetGlobalVolume(0.8)"
    point 400 300
    desktop_shot title

    # Into play from beside the board: a jewel under the pointer turns, and would stop turning
    # wherever the clock had it when the pointer left.
    click 60 20
    wait_for_log "Jewel (likely:"
    sleep $FALL
    desktop_shot board
    point 91 341
    desktop_shot hint
    # xdotool reports Xvfb's focus without a window manager as a bug of the server; it is none.
    xdotool key --window "$WINDOW" p 2>/dev/null
    desktop_shot pause
    xdotool key --window "$WINDOW" p 2>/dev/null
    sleep $SETTLE

    click 226 94
    wait_for_log "SDLAudio::PlaySound(Select)"
    click 278 94
    # The moves are counted at the start, when the board has fallen, after the swap's line has
    # gone and once the new jewels have fallen: the log ends there.
    wait_for_count "AlgorithmHelper::CountAvailableMoves" 4
    sleep $SETTLE
    cp "$LOG" "$WORK/desktop/log.txt"
    stop_game
    stop_display
}

# Serves the page on a free port of the loopback; sets URL.
serve_page() {
    local port
    for _ in $(seq 20); do
        port=$((RANDOM % 20000 + 20000))
        python3 -u -m http.server "$port" --bind 127.0.0.1 --directory "$PAGE_DIR" \
            >"$WORK/server.txt" 2>&1 &
        SERVER_PID=$!
        for _ in $(seq 50); do
            if grep -q "^Serving HTTP" "$WORK/server.txt"; then
                URL="http://127.0.0.1:$port/index.html"
                return 0
            fi
            kill -0 "$SERVER_PID" 2>/dev/null || break
            sleep 0.1
        done
        stop_server
    done
    fail "no web server for the page"
}

play_on_desktop
serve_page
node "$HERE/play.js" "$URL" "$WORK/browser" || fail "the game in the page"
stop_server
# E2E_KEEP=DIR keeps both runs' pictures and logs.
if [[ -n "${E2E_KEEP:-}" ]]; then
    cp -r "$WORK/desktop" "$WORK/browser" "$E2E_KEEP"/
fi

for shot in title board hint pause; do
    differ=$(compare -metric AE "$WORK/desktop/$shot.png" "$WORK/browser/$shot.png" null: 2>&1 || true)
    [[ "$differ" == 0 ]] || fail "$shot in the page differs from the desktop's in $differ pixels"
done
# At twice the pixel density the page shows the desktop's title, each pixel doubled, not smoothed.
convert "$WORK/desktop/title.png" -sample 200% "$WORK/doubled.png"
differ=$(compare -metric AE "$WORK/doubled.png" "$WORK/browser/title-2x.png" null: 2>&1 || true)
[[ "$differ" == 0 ]] || fail "the title at a pixel ratio of 2 differs from the desktop's doubled in $differ pixels"
# The landing sound's repeat guard reads the clock, on any platform: its lines are left out. The
# jewels that fill the gaps follow the clock's seed: the log is compared up to the board's first
# look for lines after they have landed.
comparable() {
    grep -vxF 'SDLAudio::PlaySound(GemOnGem)' "$WORK/$1/log.txt" | awk '
        /^AlgorithmHelper::SwapJewels/ { swapped = 1 }
        swapped && /finished dropping/ { landed = 1 }
        landed && $0 == "AlgorithmHelper::ProcessMatch3" { exit }
        { print }'
}
grep -q "finished dropping" <(comparable desktop) || fail "the swap made no line on the desktop"
diff <(comparable desktop) <(comparable browser) >&2 || fail "the page's log differs from the desktop's"
echo "PASS"
