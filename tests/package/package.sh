#!/usr/bin/env bash
# The Debian package as a player gets it: built from a clean copy of the tree with the tests
# switched off and GoogleTest and Google Benchmark hidden from the configure; checked by Debian's
# validators; unpacked into a scratch root and played through its launcher, started in /.
# Usage: package.sh WORK_DIR   (inside the build folder: nothing outside the tree is touched)
set -euo pipefail
HERE=$(dirname "$(realpath "$0")")
ROOT=$(realpath "$HERE/../..")
WORK=$(realpath -m "$1")
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

bash "$ROOT/scripts/package.sh" "$WORK/staging" "$WORK/dist" >"$WORK.log" 2>&1 ||
    { tail -n 40 "$WORK.log" >&2; fail "the package did not build (log: $WORK.log)"; }
# Built without the tests: the configure looked for neither GoogleTest nor Google Benchmark,
# and every switch it was given was used.
grep -q -- '-DBUILD_TESTING=OFF' "$WORK.log" || fail "the package build did not switch the tests off"
OBJ=$WORK/staging/glintrow-1.0.0/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)
[[ ! -e $OBJ/tests ]] || fail "the package build configured the tests"
! grep -Ei '^(gtest|benchmark)' "$OBJ/CMakeCache.txt" || fail "the package build looked for the test libraries"
# CMake names the switches it was given and did not use; debhelper gives these three to every
# CMake package, the game's own rules must add none.
unused=$(sed -n '/Manually-specified variables were not used/,/^--/ s/^    \([A-Za-z_]*\)$/\1/p' "$WORK.log" |
    grep -vxE 'CMAKE_EXPORT_NO_PACKAGE_REGISTRY|CMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY|FETCHCONTENT_FULLY_DISCONNECTED' ||
    true)
[[ -z $unused ]] || fail "the package build was given switches it does not use: $unused"
debs=("$WORK"/dist/*.deb)
[[ ${#debs[@]} -eq 1 ]] || fail "expected one package, found ${#debs[@]}"
DEB=${debs[0]}
[[ $(basename "$DEB") == glintrow_1.0.0_$(dpkg --print-architecture).deb ]] ||
    fail "unexpected package name $(basename "$DEB")"

# The control record: a game, with its libraries found by shlibdeps and the font it links to.
field() { dpkg-deb --field "$DEB" "$1"; }
[[ $(field Section) == games ]] || fail "section is not games"
depends=$(field Depends)
for library in libsdl1.2debian libsdl-image1.2 libsdl-ttf2.0-0 libsdl-mixer1.2 fonts-roboto-unhinted; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

# Debian's policy checker: tags are printed for the log; an error fails the test.
lintian --fail-on error --info "$DEB" || fail "lintian found errors"

TREE=$WORK/root
rm -rf "$TREE"
dpkg-deb -x "$DEB" "$TREE"
desktop-file-validate "$TREE/usr/share/applications/glintrow.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$TREE"/usr/share/metainfo/*.metainfo.xml || fail "metainfo"
warnings=$(man --warnings -l "$TREE/usr/share/man/man6/glintrow.6.gz" 2>&1 >/dev/null)
[[ -z "$warnings" ]] || fail "the manual page renders with warnings: $warnings"

# Every icon size is there, at its size; the scalable one is an SVG drawing.
for size in 16 32 48 64 128 256; do
    icon=$TREE/usr/share/icons/hicolor/${size}x${size}/apps/glintrow.png
    [[ $(identify -format '%wx%h' "$icon") == "${size}x${size}" ]] || fail "icon $size is not ${size}x${size}"
done
# The scalable icon, drawn by librsvg as desktops draw it, is the 256-pixel one.
rsvg-convert -w 256 -h 256 -o "$WORK/svg.png" "$TREE/usr/share/icons/hicolor/scalable/apps/glintrow.svg" ||
    fail "the scalable icon does not render"
rmse=$(compare -metric RMSE "$TREE/usr/share/icons/hicolor/256x256/apps/glintrow.png" "$WORK/svg.png" null: 2>&1 |
    sed -n 's/.*(\(.*\))/\1/p' || true)
awk -v e="$rmse" 'BEGIN { exit !(e != "" && e < 0.01) }' || fail "the scalable icon differs from the 256 px one ($rmse)"

# The font is the dependency's file, reached through a link, not a second copy.
font=$TREE/usr/share/games/glintrow/Resources/SIPLDB__.TTF
[[ -L $font ]] || fail "the font is not a link"
target=$(readlink "$font")
[[ $(realpath -m "$(dirname "$font")/$target") == "$TREE/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf" ]] ||
    fail "the font link points to $target"
# In this scratch root the dependency is installed as well: the system's copy of it.
mkdir -p "$TREE/usr/share/fonts/truetype/roboto/unhinted"
ln -s /usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf \
    "$TREE/usr/share/fonts/truetype/roboto/unhinted/"

# The launcher, started from the root folder, finds everything relative to itself; the window
# carries the class the menu entry names.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$TREE/usr/share/applications/glintrow.desktop")
E2E_CWD=/ E2E_RESOURCES=$TREE/usr/share/games/glintrow/Resources E2E_WM_CLASS=$wm_class \
    bash "$ROOT/tests/e2e/play.sh" "$TREE/usr/games/glintrow" || fail "the play test through the launcher"
echo "PASS"
