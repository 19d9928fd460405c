#!/usr/bin/env bash
# The game's sound effects decoded by the browser's SDL_mixer and libvorbis, compiled to
# WebAssembly and decoded after loading as the page does it, set beside the desktop's, decoded
# at loading: the same effects, the same lengths, the same samples but for rounding. The
# desktop's libvorbis is GCC's floating point with -ffast-math, the page's WebAssembly's, so a few
# samples in each effect come out one step apart; more than that, or many of them, is a fault.
# Usage: same_sounds.sh DESKTOP_DUMP BROWSER_DUMP_JS RESOURCES
set -euo pipefail
DESKTOP=$(realpath "$1")
BROWSER=$(realpath "$2")
RESOURCES=$(realpath "$3")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
ln -s "$RESOURCES" "$WORK/Resources"
cd "$WORK"

SDL_AUDIODRIVER=dummy "$DESKTOP" desktop.dump >desktop.log ||
    { echo "FAIL: the desktop did not decode every effect" >&2; exit 1; }
node --no-experimental-fetch "$BROWSER" browser.dump >browser.log ||
    { echo "FAIL: the browser did not decode every effect as the page does" >&2; exit 1; }
python3 - desktop.dump browser.dump <<'PYTHON'
import array, sys

MOST_APART = 1                 # 16-bit steps
MOST_APART_SHARE = 1 / 1000    # of all samples

def effects(path):
    """name -> 16-bit samples, from lines 'NAME BYTES' each followed by its bytes."""
    data, found, at = open(path, 'rb').read(), {}, 0
    while at < len(data):
        end = data.index(b'\n', at)
        name, length = data[at:end].split()
        samples = array.array('h', data[end + 1:end + 1 + int(length)])
        found[name.decode()] = samples
        at = end + 1 + int(length)
    return found

desktop, browser = effects(sys.argv[1]), effects(sys.argv[2])
if list(desktop) != list(browser):
    sys.exit(f"FAIL: the browser loaded {list(browser)}, the desktop {list(desktop)}")
apart = total = 0
for name, ours in desktop.items():
    theirs = browser[name]
    if len(ours) != len(theirs):
        sys.exit(f"FAIL: {name}: {len(theirs)} samples in the browser, {len(ours)} on the desktop")
    steps = [abs(a - b) for a, b in zip(ours, theirs) if a != b]
    if steps and max(steps) > MOST_APART:
        sys.exit(f"FAIL: {name}: a sample {max(steps)} steps from the desktop's")
    apart += len(steps)
    total += len(ours)
if apart > total * MOST_APART_SHARE:
    sys.exit(f"FAIL: {apart} of {total} samples differ from the desktop's")
print(f"{len(desktop)} effects, {total} samples: {apart} one step from the desktop's, the rest the same")
PYTHON
echo "PASS"
