#!/usr/bin/env bash
# The game's folders are layers under its two shells: each includes only itself and the layers
# below it, names the folder of every header of ours it includes, and none includes X11 or
# either shell (desktop/, web/). The game's library links no Xlib: a program made of it alone
# does not load libX11, while the desktop game does.
# Usage: layering.sh SOURCE_DIR [CORE_PROGRAM DESKTOP_GAME]
set -euo pipefail
cd "$1"

declare -A BELOW=(
    [app]="board objects render audio loading algorithm"
    [board]="objects render audio loading algorithm"
    [objects]="render audio loading algorithm"
    [render]="loading algorithm"
    [audio]="loading algorithm"
    [loading]=""
    [algorithm]=""
)
# The one file that reaches up a layer: the jewel-grid operations apply the board rules to the
# jewel objects themselves.
declare -A FILE_MAY_ALSO=([algorithm/JewelGridOperations.cpp]="objects")
OURS=" ${!BELOW[*]} desktop web tests tools bench "

problems=0
problem() {
    echo "$1"
    problems=$((problems + 1))
}

for folder in "${!BELOW[@]}"; do
    while IFS=: read -r file line text; do
        allowed=" $folder ${BELOW[$folder]} ${FILE_MAY_ALSO[$file]:-} "
        [[ $text =~ include[[:space:]]*([\"\<])([^\">]*) ]] || continue
        quoted=${BASH_REMATCH[1]}
        header=${BASH_REMATCH[2]}
        top=${header%%/*}
        if [[ $top == X11 ]]; then
            problem "$file:$line: includes X11 ($header)"
        elif [[ $header != */* ]]; then
            [[ $quoted != '"' ]] || problem "$file:$line: names no folder for $header"
        elif [[ $OURS == *" $top "* && $allowed != *" $top "* ]]; then
            problem "$file:$line: $folder/ may not include $header"
        fi
    done < <(git grep --untracked -n -E '^[[:space:]]*#[[:space:]]*include' -- "$folder/*.c" "$folder/*.cpp" \
        "$folder/*.h")
done

# needs_x11 PROGRAM: 0 when the program itself loads libX11.
needs_x11() {
    readelf -d "$1" | grep -q 'NEEDED.*\[libX11\.so'
}
if [[ $# -ge 3 ]]; then
    needs_x11 "$2" && problem "$2 links libX11, though it is made of the game's library alone"
    needs_x11 "$3" || problem "$3 does not link libX11: the check above proves nothing"
fi

echo "${#BELOW[@]} layers checked: $problems problems"
[[ $problems -eq 0 ]]
