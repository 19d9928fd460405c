#!/usr/bin/env bash
# The game writes no files, not even through its sound library: started with XDG_RUNTIME_DIR
# unset beside a user's PulseAudio server in the session's runtime folder, it plays its sound
# there and creates no file or folder (strace watches every call that could make one).
# Runs itself again in a private mount namespace, where /run/user is a fresh tmpfs.
# Usage: no_files_written.sh HEADLESS_RUNNER RESOURCES
set -euo pipefail
if [[ ${NO_FILES_INSIDE:-} != 1 ]]; then
    as_root=()
    [[ $(id -u) -eq 0 ]] || as_root=(--map-root-user)
    NO_FILES_INSIDE=1 exec unshare --mount "${as_root[@]}" bash "$0" "$@"
fi
# The end-to-end tests' library, for its folder, its wait and its stops; the runner needs no display.
source "$(dirname "$0")/../e2e/lib.sh" "$1"
RUNNER=$GAME
RESOURCES=$(realpath "$2")

mount -t tmpfs -o mode=755 glintrow-test /run/user
RUNTIME=/run/user/$(id -u)
mkdir -m 700 "$RUNTIME"
mkdir "$WORK/home" "$WORK/game"
ln -s "$RESOURCES" "$WORK/game/Resources"
export HOME=$WORK/home

# The user's sound server: a null sink, nothing loaded but the native protocol.
XDG_RUNTIME_DIR=$RUNTIME pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=stderr \
    -L module-null-sink -L module-native-protocol-unix >"$WORK/server.txt" 2>&1 &
SERVER_PID=$!
HELPER_PIDS+=("$SERVER_PID")
# server_listening: whether the server's socket is there; a server that has ended fails the test.
server_listening() {
    ! ended "$SERVER_PID" || fail "the sound server ended: $(cat "$WORK/server.txt")"
    [[ -S $RUNTIME/pulse/native ]]
}
wait_until "socket of the sound server" server_listening
# Where the sound library would put its files; /tmp holds other programs' files too.
snapshot() { { find "$HOME" "$RUNTIME" /tmp/pulse-* 2>/dev/null || true; } | sort; }
snapshot >"$WORK/before.txt"

# A sanitized build's leak check cannot run under strace (both trace the process); not its test.
(cd "$WORK/game" && env -u XDG_RUNTIME_DIR -u SDL_AUDIODRIVER SDL_VIDEODRIVER=dummy \
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -qq -o "$WORK/trace.txt" -e trace=%file,connect "$RUNNER" 300 >/dev/null)

grep -qE "connect\(.*sun_path=\"$RUNTIME/pulse/native\".*\) = 0$" "$WORK/trace.txt" ||
    fail "the game did not play through the user's sound server"
made=$(grep -E '^[0-9]+ +((mkdir|mkdirat|symlink|symlinkat|link|linkat|rename|renameat|renameat2|mknod|mknodat|creat)\(.*\) = 0|open(at)?\(.*O_CREAT.*\) = [0-9]+)$' \
    "$WORK/trace.txt" || true)
[[ -z $made ]] || fail "the game made files: $made"
snapshot | grep -vxF -f "$WORK/before.txt" >"$WORK/new.txt" || true
[[ ! -s $WORK/new.txt ]] || fail "new files: $(cat "$WORK/new.txt")"
echo "PASS"
