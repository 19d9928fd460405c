#include "desktop/DisplayLoss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdlib>

namespace {
constexpr char kDisplayClosed[] = "Glintrow: the display closed; quitting.\n";

// Ends the process with Xlib's status, 1, but at once: the clean-up at exit would talk to the
// lost server again, and on SDL 2 (sdl12-compat) that comes back here inside exit() and hangs.
// The sound device and everything else close with the process.
int OnDisplayLost(Display*) {
    // Straight to the descriptor: nothing buffered, nothing that could wait on a lock.
    const ssize_t written = write(STDERR_FILENO, kDisplayClosed, sizeof kDisplayClosed - 1);
    static_cast<void>(written);  // nothing more to do about a closed standard error
    _exit(EXIT_FAILURE);
}
}  // namespace

void InstallDisplayLossHandler() {
    XSetIOErrorHandler(OnDisplayLost);
}
