#!/usr/bin/env bash
# How many pixels of two pictures, or of the same region of both, differ; the one picture comparison
# of the end-to-end and page tests, for the shell library and the Python checks alike.
# Usage: pixels_differ.sh A B [GEOMETRY]   (an ImageMagick geometry: WIDTHxHEIGHT+X+Y)
# Fails, saying why, when the pictures cannot be compared (a missing file, other sizes).
set -euo pipefail
extract=()
[[ -n "${3:-}" ]] && extract=(-extract "$3")
status=0
count=$(compare -metric AE "${extract[@]}" "$1" "$2" null: 2>&1) || status=$?
# compare's status: 0 the same, 1 different, 2 not comparable.
if ((status > 1)) || [[ ! $count =~ ^[0-9.e+]+$ ]]; then
    echo "cannot compare $1 with $2: $count" >&2
    exit 2
fi
printf '%.0f\n' "$count"
