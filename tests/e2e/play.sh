#!/usr/bin/env bash
# A person's first minute with the game: the window, the title screen, a click into play, a swap,
# the hint button under the pointer, focus going away and coming back, and closing the game.
source "$(dirname "$0")/lib.sh" "$1"
start_display
start_game
find_window

[[ "$(xdotool getwindowname "$WINDOW")" == "$CAPTION" ]] || fail "wrong caption"
size=$(region 640 480 0 0)
xdotool getwindowgeometry "$WINDOW" | grep -q "Geometry: ${size%%+*}\$" || fail "window is not ${size%%+*}"
# E2E_WM_CLASS: the class a desktop entry's StartupWMClass names, to match the window's own.
if [[ -n "${E2E_WM_CLASS:-}" ]]; then
    xprop -id "$WINDOW" WM_CLASS | grep -qF "= \"$E2E_WM_CLASS\", \"$E2E_WM_CLASS\"" ||
        fail "the window's class is not $E2E_WM_CLASS: $(xprop -id "$WINDOW" WM_CLASS)"
fi
wait_for_log "SDLAudio::SetMusic(Music1)"
[[ "$(head -n3 "$LOG")" == $'Init()\nSDLRenderer::Init()\nSDLRenderer::AddFont(Default)' ]] ||
    fail "start-up log out of order"

# The music plays while the window has keyboard focus and falls silent while another has it.
wait_for_log "SDLAudio::SetGlobalVolume(0.8)"
xmessage -geometry "+$((660 * SCALE))+$((500 * SCALE))" "elsewhere" &
HELPER_PIDS+=($!)
other=$(xdotool search --sync --name '^xmessage$' | head -n1)
xdotool windowfocus --sync "$other"
wait_for_log "SDLAudio::SetGlobalVolume(0.0)"
xdotool windowfocus --sync "$WINDOW"
wait_for_log "SDLAudio::SetGlobalVolume(0.8)" 2  # the music's volume back
[[ $(log_count 'SDLAudio::SetGlobalVolume') -eq 3 ]] || fail "volume did not follow the focus once each way"

wait_for_frame "$WORK/title.png"
on_title "$WORK/title.png" || fail "no green underline on the title"

click 320 100
wait_for_log "SDLAudio::PlaySound(Go)"
grep -A1 -F 'SDLAudio::SetMusic(Music3)' "$LOG" | grep -qF 'SDLAudio::PlaySound(Go)' ||
    fail "play did not start with Music3 then Go"
wait_for_landings 64  # the first board is in place

# Select the top-left jewel, then its right neighbour.
click 226 42
wait_for_log "SDLAudio::PlaySound(Select)"
click 278 42
wait_for_log "**Attempting swap of jewels at (200,16) and (252,16)!**"
wait_for_log "AlgorithmHelper::SwapJewels()... swapped [0][0] and [1][0]"
# The board once the swap has played out, with the pointer off it: no jewel turns under it.
point 60 20
wait_for_frame "$WORK/board.png"
[[ "$(pixel "$WORK/board.png" 226 60)" != "srgb(0,0,0)" ]] || fail "the board is black"
cp "$WORK/board.png" "$WORK/away.png"

# Over a button the pointer is the hand; the hint button also shows its hover picture.
point 91 341
wait_for_frame "$WORK/hint.png" differs_from "$(region 52 72 65 305)" "$WORK/away.png"
changed=$(pixels_differ "$WORK/away.png" "$WORK/hint.png" "$(region 52 72 65 305)")
[[ "$changed" -gt $((200 * SCALE * SCALE)) ]] || fail "the hint button did not change under the pointer ($changed px)"

# What the pointer added at its spot over the New Game button is the hand, not the arrow.
point 100 170
wait_for_frame "$WORK/hand.png" differs_from "$(region 100 100 74 142)" "$WORK/hint.png"
point 60 20
wait_for_frame "$WORK/nohand.png" differs_from "$(region 100 100 74 142)" "$WORK/hand.png"
drawn=$(pixels_differ "$WORK/hand.png" "$WORK/nohand.png" "$(region 100 100 74 142)")
opaque() {
    convert "$RESOURCES/$1" -alpha extract -threshold 50% -format "%[fx:round(mean*w*h*$SCALE*$SCALE)]" info:
}
hand=$(opaque pointer2.tga)
arrow=$(opaque cursor1.tga)
distance() { local d=$(($1 - $2)); echo ${d#-}; }
[[ $(distance "$drawn" "$hand") -lt $(distance "$drawn" "$arrow") ]] ||
    fail "pointer over a button drew $drawn px; hand has $hand, arrow $arrow"

xdotool key --window "$WINDOW" p
wait_for_frame "$WORK/pause.png" differs_from "$(region 416 416 200 16)" "$WORK/nohand.png"

stop_game
if [[ -n "${GLINTROW_SCREENSHOTS:-}" ]]; then
    cp "$WORK"/{title,board,hint,pause}.png "$GLINTROW_SCREENSHOTS"/
fi
# E2E_KEEP=DIR keeps the screenshots and the log, for runs that are compared with each other.
if [[ -n "${E2E_KEEP:-}" ]]; then
    cp "$WORK"/{title,board,away,hint,hand,nohand,pause}.png "$LOG" "$E2E_KEEP"/
fi
echo "PASS"
