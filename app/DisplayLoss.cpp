#include "app/DisplayLoss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdlib>

namespace {
constexpr char kDisplayClosed[] = "Glintrow: the display closed; quitting.\n";

// Xlib ends the process itself if the handler returns; this ends it as Xlib's own handler does.
int OnDisplayLost(Display*) {
    // Straight to the descriptor: nothing buffered, nothing that could wait on a lock.
    const ssize_t written = write(STDERR_FILENO, kDisplayClosed, sizeof kDisplayClosed - 1);
    static_cast<void>(written);  // nothing more to do about a closed standard error
    std::exit(EXIT_FAILURE);
}
}  // namespace

void ReportDisplayLoss() { XSetIOErrorHandler(OnDisplayLost); }
