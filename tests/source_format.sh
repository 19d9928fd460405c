#!/usr/bin/env bash
# The game's C and C++ sources are laid out as the repository's .clang-format says.
# Usage: source_format.sh SOURCE_DIR
set -euo pipefail
cd "$1"
mapfile -t sources < <(git ls-files '*.c' '*.cpp' '*.h')
clang-format --style=file --dry-run --Werror "${sources[@]}"
echo "${#sources[@]} source files laid out as .clang-format says"
