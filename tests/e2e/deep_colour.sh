#!/usr/bin/env bash
# On a deep-colour screen of 10 bits a channel the window shows the same title screen as on a
# 24-bit screen, pixel for pixel once both are read back at 8 bits a channel.
source "$(dirname "$0")/lib.sh" "$1"

for depth in 24 30; do
    E2E_SCREEN=800x600x$depth start_display
    LOG=$WORK/log$depth.txt
    start_game
    wait_for_log "SDLAudio::SetMusic(Music1)"
    find_window
    wait_for_frame "$WORK/title$depth.png" on_title
    stop_game
    stop_display
    # To 8 bits a channel, rounded: ImageMagick cuts when it lowers the depth, so half a step
    # (of 65535 / 255) goes on first. A 10-bit channel read back lies within half a step.
    convert "$WORK/title$depth.png" -alpha off -depth 16 -evaluate Add 128 -depth 8 \
        "rgb:$WORK/title$depth.rgb"
done

cmp -s "$WORK/title24.rgb" "$WORK/title30.rgb" ||
    fail "the 30-bit screen shows another picture: $(pixels_differ "$WORK/title24.png" \
        "$WORK/title30.png") pixels differ"
echo "PASS"
