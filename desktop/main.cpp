#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "app/Application.h"
#include "desktop/DisplayLoss.h"
#include "desktop/LogQueue.h"
#include "desktop/RuntimeDirectory.h"

namespace {
// Unread log the game holds while its reader does not read: at about 41 KB a minute of play,
// over six hours' worth.
constexpr std::size_t kLogQueueBytes = 16 * 1024 * 1024;

// A launcher may start the game with standard input, output or error closed. The next file
// opened would then take that number, and the X connection would receive the log or the sound
// library's errors; each closed one is opened on /dev/null instead.
void OpenStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

// Runs passes until the window is closed, writing out what the log's reader will take after
// each; returns the exit status.
int RunMainLoop(LogQueue& log) {
    while (RunPassWork()) {
        log.Drain();
        WaitForNextPass();
    }
    return 0;
}
}  // namespace

// SDL's start-up code enters here with the command-line arguments, which the game ignores.
int main(int, char**) {
    OpenStandardDescriptors();
    // A desktop game: with no display, fail rather than fall back to a text-mode video driver.
    setenv("SDL_VIDEODRIVER", "x11", /*overwrite=*/0);
    // The log is only a diagnostic: when its reader goes away, writes fail quietly and the game
    // plays on instead of being killed by the broken pipe.
    std::signal(SIGPIPE, SIG_IGN);
    InstallDisplayLossHandler();
    UseSessionRuntimeDirectory();  // before the sound library looks for its server
    // The log goes through a queue that never waits for its reader, one line at a time so that
    // a reader sees each line as it happens. The queue is never destroyed: the stream is flushed
    // into it at exit, after the program's destructors have run. A static holds it to the end.
    static LogQueue* const log = new LogQueue(STDOUT_FILENO, kLogQueueBytes);
    if (std::FILE* const stream = log->OpenStream()) {
        stdout = stream;
    } else {
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
    }
    Init();
    return RunMainLoop(*log);
}
