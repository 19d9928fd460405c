#!/usr/bin/env bash
# Runs a build that follows a finished one with nothing changed (`make web` again) and counts the
# files it compiles: there must be none.
# Usage: nothing_to_compile.sh COMMAND...
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" >"$log" 2>&1 || { cat "$log"; echo "FAIL: '$*' failed"; exit 1; }
compiled=$(grep -cE 'Building (C|CXX) object' "$log")
echo "A second '$*' compiled $compiled files"
if [[ $compiled -ne 0 ]]; then
    grep -E 'Building (C|CXX) object' "$log" | head -n 20
    echo "FAIL: a build with nothing changed compiled again"
    exit 1
fi
