#!/usr/bin/env bash
# Installs what the browser build and its tests need, on top of scripts/setup.sh: Debian's
# emscripten, the source index the libraries are built from, Chromium, WebKitGTK's WebDriver and
# Firefox ESR for the page in other engines, and the tests' Node tools.
# Idempotent and non-interactive.
# Usage: setup-web.sh NODE_TOOLS_DIR
set -euo pipefail
NODE_TOOLS=$1
HERE=$(dirname "$(realpath "$0")")

packages=(
    # the build: emscripten, binaryen's wasm-opt that shrinks its WebAssembly, zopfli that packs
    # the page's files smaller than gzip does, and apt-get source with what unpacks and patches
    # the sources
    emscripten binaryen zopfli dpkg-dev patch
    # the tests: Chromium, the desktop's libmikmod for the music comparison, a second font
    chromium libmikmod-dev fonts-dejavu-core python3
    # the page in Safari's engine and in Firefox's (with setup.sh's Xvfb, xdotool and PulseAudio)
    webkit2gtk-driver firefox-esr
)

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"

# apt-get source needs the index of Debian's source packages for the suites the machine uses.
SOURCES_LIST=/etc/apt/sources.list.d/glintrow-sources.sources
refresh=""
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
    echo "Adding Debian's source index: $SOURCES_LIST"
    $sudo tee "$SOURCES_LIST" >/dev/null <<'LIST'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
    refresh=yes
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
command -v npm >/dev/null || missing+=(npm)
if [[ ${#missing[@]} -gt 0 || -n $refresh ]]; then
    $sudo apt-get update -qq
fi
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

# The tests drive Chromium with Playwright's client and Firefox with Puppeteer's, and review the
# page with Lighthouse, at the versions the lock file pins.
mkdir -p "$NODE_TOOLS"
if ! cmp -s "$HERE/../tests/web/package-lock.json" "$NODE_TOOLS/package-lock.json"; then
    cp "$HERE/../tests/web/package.json" "$HERE/../tests/web/package-lock.json" "$NODE_TOOLS"/
    (cd "$NODE_TOOLS" && npm ci --no-audit --no-fund --silent)
fi
