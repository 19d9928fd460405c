#!/usr/bin/env bash
# The package installed for real with apt, played through /usr/games/glintrow from /, then
# removed: nothing of it may stay under /usr. Changes the machine: for disposable ones (CI).
# Usage: installed.sh PACKAGE.deb
set -euo pipefail
DEB=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[[ $(id -u) -eq 0 ]] || fail "run as root, on a machine that may be changed"
dpkg-query -W glintrow >/dev/null 2>&1 && fail "glintrow is installed already"

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$DEB"
installed=$(dpkg-query -L glintrow)
E2E_CWD=/ E2E_RESOURCES=/usr/share/games/glintrow/Resources E2E_WM_CLASS=glintrow \
    bash "$HERE/../e2e/play.sh" /usr/games/glintrow || fail "the play test of the installed game"
# The menu entry's command, as a desktop starts it: through PATH, in the home folder.
grep -qx 'Exec=glintrow' /usr/share/applications/glintrow.desktop || fail "menu entry's command"
found=$(env PATH=/usr/local/bin:/usr/bin:/bin:/usr/games sh -c 'command -v glintrow')
[[ $found == /usr/games/glintrow ]] || fail "glintrow is not found in the games folder of PATH"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq glintrow
left=()
while read -r path; do
    # Folders the package shares with others (/usr/share/icons/...) stay, as they should.
    [[ -e $path && ! -d $path ]] && left+=("$path")
done <<<"$installed"
[[ ${#left[@]} -eq 0 ]] || fail "left after removal: ${left[*]}"
stray=$(find /usr -path '*glintrow*' 2>/dev/null)
[[ -z "$stray" ]] || fail "left under /usr: $stray"
echo "PASS"
