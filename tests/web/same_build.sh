#!/usr/bin/env bash
# Links the page again with nothing changed (a page file touched, COMMAND run) and compares the
# finished page's game folder, named after its content, with the one before: a rebuild of the
# same game must be the same build, or every player's browser would fetch it all again.
# Usage: same_build.sh PAGE_DIR TOUCHED_FILE COMMAND...
set -uo pipefail
page=$1 touched=$2
shift 2
before=$(cd "$page" && ls -d game-*)
touch "$touched"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" >"$log" 2>&1 || { cat "$log"; echo "FAIL: '$*' failed"; exit 1; }
grep -q 'Linking' "$log" || { echo "FAIL: touching $touched did not link the page again"; exit 1; }
after=$(cd "$page" && ls -d game-*)
echo "Linked again with nothing changed: $before, then $after"
[[ $before == "$after" ]] || { echo "FAIL: the same game built as another build"; exit 1; }
