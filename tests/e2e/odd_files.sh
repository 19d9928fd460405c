#!/usr/bin/env bash
# FIFOs where the icon, a picture, a music module and a sound should be: the game opens none of
# them, and starts and logs exactly as when those files are missing; it reaches the title screen
# and ends with 0 when asked to.
source "$(dirname "$0")/lib.sh" "$1"
ODD_FILES=(Sparkwynd1.bmp JewelSheet.tga 1980-Autonomus.s3m go1.ogg)
start_display

for mode in missing fifo; do
    START_DIR=$WORK/$mode
    mkdir -p "$START_DIR"
    cp -r "$RESOURCES" "$START_DIR/Resources"
    for name in "${ODD_FILES[@]}"; do
        rm "$START_DIR/Resources/$name"
        [[ $mode == fifo ]] && mkfifo "$START_DIR/Resources/$name"
    done
    LOG=$WORK/$mode.txt
    start_game
    wait_for_log "SDLAudio::SetMusic(Music1)"
    find_window
    wait_for_frame "$WORK/$mode.png" on_title
    stop_game
    # The start-up: up to the title music, which the missing module leaves silent.
    awk '{print} /SDLAudio::SetMusic\(Music1\)$/ {exit}' "$LOG" >"$WORK/$mode-start.txt"
done

cmp -s "$WORK/missing-start.txt" "$WORK/fifo-start.txt" ||
    fail "FIFOs are not taken as missing files: $(diff "$WORK/missing-start.txt" "$WORK/fifo-start.txt" | head -5)"
echo "PASS"
