#!/usr/bin/env bash
# Every resource file missing, empty, random bytes, and cut to half its size; and one file of each
# loader (the icon, a picture of each format, the font, a module, a sample) replaced by a FIFO, a
# directory or a symlink to a device, which the game never opens: the game starts, plays a few
# hundred scripted passes and ends with 0; without a usable font it ends with 1 and says why on
# standard error.
set -euo pipefail
RUNNER=$(realpath "$1")
RESOURCES=$(realpath "$2")
PASSES=${PASSES:-300}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

damage() {  # damage MODE FILE
    case $1 in
        missing) rm "$2" ;;
        empty) : >"$2" ;;
        random) head -c 4096 /dev/urandom >"$2" ;;
        half) truncate -s $(($(stat -c %s "$2") / 2)) "$2" ;;
        fifo) rm "$2" && mkfifo "$2" ;;
        directory) rm "$2" && mkdir "$2" ;;
        device) rm "$2" && ln -s /dev/zero "$2" ;;
    esac
}

declare -A ODD_TARGETS
for name in Sparkwynd1.bmp titlescreen6.jpg JewelSheet.tga over1-hint1.png SIPLDB__.TTF \
    1980-Autonomus.s3m go1.ogg; do
    ODD_TARGETS[$name]=1
done

cases=0
failures=0
for file in "$RESOURCES"/*; do
    name=$(basename "$file")
    for mode in missing empty random half fifo directory device; do
        [[ $mode =~ ^(missing|empty|random|half)$ || -n ${ODD_TARGETS[$name]:-} ]] || continue
        rm -rf "$WORK/game"
        mkdir -p "$WORK/game"
        cp -r "$RESOURCES" "$WORK/game/Resources"
        damage "$mode" "$WORK/game/Resources/$name"
        status=0
        (cd "$WORK/game" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
            timeout 120 "$RUNNER" "$PASSES" >"$WORK/log" 2>"$WORK/err") || status=$?
        expected=0
        [[ $name == SIPLDB__.TTF ]] && expected=1
        # Half a font may still open: then the game simply plays on.
        [[ $name == SIPLDB__.TTF && $mode == half && $status -eq 0 ]] && expected=0
        cases=$((cases + 1))
        if [[ $status -ne $expected ]]; then
            echo "FAIL: $name $mode: exit status $status, expected $expected"
            tail -n 5 "$WORK/err"
            failures=$((failures + 1))
        elif [[ $expected -eq 1 ]] &&
            ! grep -q 'Could not load font!' "$WORK/err"; then
            echo "FAIL: $name $mode: the font failure was not explained"
            failures=$((failures + 1))
        fi
    done
done
echo "$((cases - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
