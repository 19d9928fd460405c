#!/usr/bin/env bash
# The game's three modules rendered by the browser's libmikmod, compiled to WebAssembly, and by
# the desktop's: the same samples, byte for byte.
# Usage: same_music.sh DESKTOP_RENDER BROWSER_RENDER_JS RESOURCES
set -euo pipefail
DESKTOP=$1
BROWSER=$2
RESOURCES=$3
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
SECONDS_EACH=160  # each song whole, and back into its start

for module in 1980-Autonomus.s3m 1981-DataJack.s3m 1984-Network.s3m; do
    "$DESKTOP" "$RESOURCES/$module" $SECONDS_EACH "$WORK/desktop.raw"
    node --no-experimental-fetch "$BROWSER" "$RESOURCES/$module" $SECONDS_EACH "$WORK/browser.raw"
    bytes=$(stat -c %s "$WORK/desktop.raw")
    [[ $bytes -gt 0 ]] || { echo "FAIL: $module: the desktop rendered nothing" >&2; exit 1; }
    # Silence would compare equal too: the render must hold sound.
    [[ $(tr -d '\0' <"$WORK/desktop.raw" | head -c 1000 | wc -c) -eq 1000 ]] ||
        { echo "FAIL: $module: the render is silent" >&2; exit 1; }
    cmp "$WORK/desktop.raw" "$WORK/browser.raw" ||
        { echo "FAIL: $module: the browser's render differs from the desktop's" >&2; exit 1; }
    echo "$module: $bytes bytes, the same in the browser"
done
echo "PASS"
