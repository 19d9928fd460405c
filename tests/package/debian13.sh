#!/usr/bin/env bash
# The package on Debian 13, whose SDL 1.2 is sdl12-compat on SDL 2: a minimal Debian 13 root made
# with debootstrap, the package installed in it with apt, played through /usr/games/glintrow in
# that root under this machine's Xvfb and compared with the same package on this machine's
# classic SDL 1.2 (the same log, the same pictures), then purged; the root is removed at the end.
# Needs root (chroot, mounts) and Debian's mirror; run it after `make package`.
# Usage: debian13.sh PACKAGE.deb WORK_DIR   (WORK_DIR in a build folder; it is emptied)
set -euo pipefail
DEB=$(realpath "$1")
WORK=$(realpath -m "$2")
HERE=$(dirname "$(realpath "$0")")
MIRROR=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
ROOT=$WORK/root
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[[ $(id -u) -eq 0 ]] || fail "run as root: the test makes a root with debootstrap and enters it"
[[ -f $DEB ]] || fail "no package $1"

# The mounts are made in a mount namespace of the test's own, so that none outlives it however it
# ends; they are also undone on the way out, before the root is removed.
if [[ -z "${GLINTROW_OWN_MOUNTS:-}" ]]; then
    exec env GLINTROW_OWN_MOUNTS=1 unshare --mount --propagation private bash "$0" "$@"
fi
MOUNTS=()
unmount_all() {
    local i
    for ((i = ${#MOUNTS[@]} - 1; i >= 0; i--)); do
        umount "${MOUNTS[i]}" 2>/dev/null || umount -l "${MOUNTS[i]}" 2>/dev/null || true
    done
    MOUNTS=()
}
remove_root() {
    unmount_all
    rm -rf "$WORK/classic-root"
    # Never remove through a mount that is still there: it would reach into this machine.
    if [[ -d $ROOT ]] && [[ -z $(findmnt -rn -o TARGET | grep -F "$ROOT" || true) ]]; then
        rm -rf --one-file-system "$ROOT"
    fi
}
trap remove_root EXIT
bind() {  # bind HOST_PATH: the same path inside the root
    mkdir -p "$ROOT$1"
    mount --bind "$1" "$ROOT$1"
    MOUNTS+=("$ROOT$1")
}
phase_start=$SECONDS
phase() {  # phase NAME: prints how long the phase that ends took
    echo "time: $1 $((SECONDS - phase_start)) s"
    phase_start=$SECONDS
}
in_root() { chroot "$ROOT" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

mkdir -p "$WORK"
remove_root
debootstrap --variant=minbase trixie "$ROOT" "$MIRROR" >"$WORK/debootstrap.log" 2>&1 ||
    { tail -n 20 "$WORK/debootstrap.log" >&2; fail "debootstrap trixie (log: $WORK/debootstrap.log)"; }
grep -qx '13\(\..*\)\?' "$ROOT/etc/debian_version" || fail "not Debian 13: $(cat "$ROOT/etc/debian_version")"
phase debootstrap

cp /etc/resolv.conf "$ROOT/etc/resolv.conf"
mount -t proc proc "$ROOT/proc"
MOUNTS+=("$ROOT/proc")
bind /dev/shm
[[ -d /tmp/.X11-unix ]] || install -d -m 1777 /tmp/.X11-unix
bind /tmp/.X11-unix  # where the X server's socket appears
cp "$DEB" "$ROOT/tmp/"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$DEB")" \
    >"$WORK/install.log" 2>&1 || { tail -n 20 "$WORK/install.log" >&2; fail "apt-get install"; }
installed=$(in_root dpkg-query -L glintrow)
# Debian 13's libsdl1.2debian is built from sdl12-compat.
sdl=$(in_root dpkg-query -W -f '${db:Status-Abbrev} ${Package} ${Version} (${source:Package})\n' \
    libsdl1.2debian libsdl2-2.0-0)
echo "$sdl"
grep -q '^ii  libsdl1.2debian .*(sdl12-compat)$' <<<"$sdl" || fail "the package did not bring sdl12-compat in"
phase install

# The classic run: the same package unpacked on this machine, on its classic SDL 1.2; the font
# link points to this machine's copy of the font.
CLASSIC=$WORK/classic-root
rm -rf "$CLASSIC"
dpkg-deb -x "$DEB" "$CLASSIC"
mkdir -p "$CLASSIC/usr/share/fonts/truetype/roboto/unhinted"
ln -s /usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf \
    "$CLASSIC/usr/share/fonts/truetype/roboto/unhinted/"
mkdir -p "$WORK"/{classic,trixie}
E2E_KEEP=$WORK/classic E2E_CWD=/ E2E_RESOURCES=$CLASSIC/usr/share/games/glintrow/Resources \
    bash "$HERE/../e2e/play.sh" "$CLASSIC/usr/games/glintrow" || fail "the play test on classic SDL 1.2"
rm -rf "$CLASSIC"

# The Debian 13 run: /usr/games/glintrow started in the root by a launcher of its own, so that
# the game keeps its process through every exec and SIGTERM reaches it.
LAUNCH=$WORK/launch
mkdir -p "$LAUNCH"
cat >"$LAUNCH/glintrow" <<LAUNCHER
#!/bin/sh
exec chroot "$ROOT" env -i PATH=/usr/bin:/bin HOME=/root DISPLAY="\$DISPLAY" \\
    SDL_AUDIODRIVER="\$SDL_AUDIODRIVER" /usr/games/glintrow "\$@"
LAUNCHER
chmod +x "$LAUNCH/glintrow"
E2E_KEEP=$WORK/trixie E2E_CWD=/ E2E_RESOURCES=$ROOT/usr/share/games/glintrow/Resources \
    E2E_WM_CLASS=glintrow E2E_LIBRARY=libSDL2-2.0.so.0 \
    bash "$HERE/../e2e/play.sh" "$LAUNCH/glintrow" || fail "the play test on Debian 13"
grep -qxF 'SDLAudio::SetMusic(Music3)' "$WORK/trixie/log.txt" || fail "play did not start its music"
source "$HERE/../e2e/same_play.sh"
# Debian 13's FreeType (2.13) sets a few pixels of the texts' 1-bit glyphs otherwise than Debian
# 12's (2.12): 6 on the title, 2 on the pause screen. The pictures without text are the same.
same_play "$WORK/classic" "$WORK/trixie" "Debian 13" 1 12
phase play

in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq glintrow >"$WORK/purge.log" 2>&1 ||
    { tail -n 20 "$WORK/purge.log" >&2; fail "apt-get purge"; }
left=()
while read -r path; do
    [[ -e $ROOT$path && ! -d $ROOT$path ]] && left+=("$path")
done <<<"$installed"
[[ ${#left[@]} -eq 0 ]] || fail "left after removal: ${left[*]}"
stray=$(cd "$ROOT" && find usr -path '*glintrow*')
[[ -z "$stray" ]] || fail "left under /usr: $stray"
phase purge
echo "PASS"
