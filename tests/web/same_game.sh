#!/usr/bin/env bash
# One scripted game, played by the desktop build in Xvfb and by the page in headless Chromium
# (play.js, with the same pointer, clicks and keys): the title, the board at rest, the hint
# button under the pointer and the pause screen must be the same pictures pixel for pixel, and
# the page's console must hold the desktop's log line for line, every sound the game plays
# included; and the title song the page's audio worklet plays must be the desktop's, sample for
# sample. The same again in a page whose click into play comes before the files play needs.
# Usage: same_game.sh DESKTOP_GAME PAGE_DIR   (NODE_PATH must reach playwright-core)
source "$(dirname "$0")/../e2e/lib.sh" "$1"
PAGE_DIR=$(realpath "$2")
HERE=$(dirname "$(realpath "$0")")
SERVER_PID=""
mkdir "$WORK/desktop" "$WORK/browser" "$WORK/early"

RECORD_FRAMES=33075  # the start of the title song the page keeps: 1.5 s at 22050 Hz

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

same_picture() {
    [[ $(compare -metric AE "$1" "$2" null: 2>&1 || true) == 0 ]]
}

# desktop_shot NAME [UNLIKE]: waits until two screenshots in a row show the same picture, other
# than UNLIKE's when given, and keeps it as NAME.
desktop_shot() {
    local file=$WORK/desktop/$1.png unlike=${2:+$WORK/desktop/$2.png}
    screenshot "$WORK/previous.png"
    for _ in $(seq 200); do
        screenshot "$file"
        if same_picture "$file" "$WORK/previous.png" &&
            ! { [[ -n $unlike ]] && same_picture "$file" "$unlike"; }; then
            return 0
        fi
        mv "$file" "$WORK/previous.png"
    done
    fail "the picture for $1 did not settle"
}

# wait_for_title_song: waits until the desktop has played RECORD_FRAMES of its title song, from
# the first sounding sample on, into its sound file.
wait_for_title_song() {
    local frames
    for _ in $(seq 300); do
        frames=$(python3 -c 'import sys; d = open(sys.argv[1], "rb").read()
print((len(d) - (len(d) - len(d.lstrip(b"\0"))) // 4 * 4) // 4)' "$SOUND")
        [[ $frames -ge $RECORD_FRAMES ]] && return 0
        sleep 0.1
    done
    fail "the desktop played $frames frames of its title song"
}

play_on_desktop() {
    start_display
    # The desktop's sound to a file, a buffer at a time at about the pace it is played.
    SOUND=$WORK/desktop/sound.raw
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$SOUND SDL_DISKAUDIODELAY=20 start_game
    find_window
    wait_for_log "SDLAudio::SetGlobalVolume(0.8)"
    point 400 300
    desktop_shot title
    wait_for_title_song

    # Into play from beside the board: a jewel under the pointer turns, and would stop turning
    # wherever the clock had it when the pointer left.
    click 60 20
    # The moves are counted once the first board has fallen into place.
    wait_for_count "AlgorithmHelper::CountAvailableMoves" 2
    desktop_shot board
    point 91 341
    desktop_shot hint board
    # xdotool reports Xvfb's focus without a window manager as a bug of the server; it is none.
    xdotool key --window "$WINDOW" p 2>/dev/null
    desktop_shot pause hint
    xdotool key --window "$WINDOW" p 2>/dev/null
    desktop_shot playing pause

    click 226 94
    wait_for_log "SDLAudio::PlaySound(Select)"
    click 278 94
    # The moves are counted at the start, when the board has fallen, after the swap's line has
    # gone and once the new jewels have fallen: the log ends there.
    wait_for_count "AlgorithmHelper::CountAvailableMoves" 4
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
node "$HERE/play.js" "$URL" "$WORK/early" --early-tap || fail "the game in the page, clicked early"
stop_server
# E2E_KEEP=DIR keeps both runs' pictures and logs.
if [[ -n "${E2E_KEEP:-}" ]]; then
    cp -r "$WORK/desktop" "$WORK/browser" "$WORK/early" "$E2E_KEEP"/
fi

for run in browser early; do
    for shot in title board hint pause; do
        differ=$(compare -metric AE "$WORK/desktop/$shot.png" "$WORK/$run/$shot.png" null: 2>&1 || true)
        [[ "$differ" == 0 ]] || fail "$shot in the page ($run) differs from the desktop's in $differ pixels"
    done
done
# At twice the pixel density the page shows the desktop's title, each pixel doubled, not smoothed.
convert "$WORK/desktop/title.png" -sample 200% "$WORK/doubled.png"
differ=$(compare -metric AE "$WORK/doubled.png" "$WORK/browser/title-2x.png" null: 2>&1 || true)
[[ "$differ" == 0 ]] || fail "the title at a pixel ratio of 2 differs from the desktop's doubled in $differ pixels"
# The jewels that fill the gaps follow the clock's seed: the log is compared up to the board's
# first look for lines after they have landed.
comparable() {
    awk '
        /^AlgorithmHelper::SwapJewels/ { swapped = 1 }
        swapped && /finished dropping/ { landed = 1 }
        landed && $0 == "AlgorithmHelper::ProcessMatch3" { exit }
        { print }' "$WORK/$1/log.txt"
}
grep -q "finished dropping" <(comparable desktop) || fail "the swap made no line on the desktop"
for run in browser early; do
    diff <(comparable desktop) <(comparable $run) >&2 || fail "the page's log ($run) differs from the desktop's"
done
echo "$(grep -c '^SDLAudio::PlaySound' <(comparable desktop)) PlaySound lines, \
$(grep -cxF 'SDLAudio::PlaySound(GemOnGem)' <(comparable desktop)) of them landings, the same in the page"
# The title song as the page's worklet played it, found in the desktop's: from a quarter of a
# second in (the desktop may mix its first buffer before the game sets its volume), the same samples.
python3 - "$SOUND" "$WORK/browser/sound.raw" <<'PYTHON' || fail "the page's title song differs from the desktop's"
import sys
desktop, page = (open(name, 'rb').read() for name in sys.argv[1:])
SKIP = 22050 // 4 * 4         # bytes: a quarter of a second of 16-bit stereo
KEY = 512 * 4                 # the page's first buffer after that, looked for in the desktop's
stretch = page[SKIP:]
if stretch[:KEY].count(0) == KEY:
    sys.exit("the page played silence")
at = desktop.find(stretch[:KEY])
while at >= 0 and at % 4:
    at = desktop.find(stretch[:KEY], at + 1)
if at < 0:
    sys.exit("the page's title song is nowhere in the desktop's")
theirs = desktop[at:at + len(stretch)]
if theirs != stretch:
    apart = sum(1 for i in range(0, min(len(theirs), len(stretch)), 2) if theirs[i:i + 2] != stretch[i:i + 2])
    sys.exit(f"{apart} of {len(stretch) // 2} samples differ ({len(theirs)} bytes of the desktop's to compare)")
print(f"the title song: {len(stretch) // 4} frames as the worklet played them, the desktop's")
PYTHON
echo "PASS"
