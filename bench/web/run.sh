#!/usr/bin/env bash
# The web page's benchmarks (page_bench.js) on a built page folder.
# Usage: run.sh DIST_WEB [NODE_MODULES]   (NODE_MODULES, else $NODE_PATH, else the browser
# build's own tools, must hold playwright-core)
set -euo pipefail
HERE=$(dirname "$(realpath "$0")")
[[ $# -ge 1 ]] || { echo "usage: $0 DIST_WEB [NODE_MODULES]" >&2; exit 2; }
export NODE_PATH=${2:-${NODE_PATH:-$HERE/../../build-web/node/node_modules}}
exec node "$HERE/page_bench.js" "$1"
