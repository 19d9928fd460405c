#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/Application.h"
#include "app/DisplayLoss.h"

// SDL's start-up code enters here with the command-line arguments, which the game ignores.
int main(int, char**) {
    // A desktop game: with no display, fail rather than fall back to a text-mode video driver.
    setenv("SDL_VIDEODRIVER", "x11", /*overwrite=*/0);
    // One line at a time, so that a reader of the log sees each line as it happens.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The log is only a diagnostic: when its reader goes away, writes fail quietly and the game
    // plays on instead of being killed by the broken pipe.
    std::signal(SIGPIPE, SIG_IGN);
    ReportDisplayLoss();
    Init();
    return RunMainLoop();
}
