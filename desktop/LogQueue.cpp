#include "desktop/LogQueue.h"

#include <poll.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

namespace {
// A pipe that polls writable has room for PIPE_BUF bytes, and a write of at most that many
// takes them at once: writing in pieces this size never waits for the reader.
constexpr std::size_t kWritePieceBytes = PIPE_BUF;
// Once this much written text sits at the front of the queue, it is erased.
constexpr std::size_t kCompactBytes = 64 * 1024;
}  // namespace

LogQueue::LogQueue(int fd, std::size_t capacityBytes) : fd(fd), capacity(capacityBytes) {}

void LogQueue::Append(const char* text, std::size_t length) {
    for (std::size_t start = 0; start < length;) {
        const void* const lineFeed = std::memchr(text + start, '\n', length - start);
        const std::size_t end =
            lineFeed != nullptr ? static_cast<const char*>(lineFeed) - text + 1 : length;
        AppendPiece(text + start, end - start, lineFeed != nullptr);
        start = end;
    }
    WriteOut();
}

void LogQueue::AppendPiece(const char* piece, std::size_t length, bool endsLine) {
    if (!midLine) {
        // While a report waits for room, newer lines may not go before it.
        QueueDropReport();
        droppingLine = droppedLines > 0 || !Fits(length);
        if (droppingLine) ++droppedLines;
    } else if (!droppingLine && !Fits(length)) {
        // The rest of a line already begun does not fit: the line is cut here and counts as
        // dropped; the report will start on a line of its own.
        droppingLine = true;
        ++droppedLines;
    }
    if (!droppingLine) Push(piece, length);
    midLine = !endsLine;
}

void LogQueue::Push(const char* text, std::size_t length) {
    if (length == 0) return;
    queue.append(text, length);
    queueEndsLine = text[length - 1] == '\n';
}

void LogQueue::QueueDropReport() {
    // Never inside a line that is still being queued.
    if (droppedLines == 0 || (midLine && !droppingLine)) return;
    const std::string report =
        std::string(queueEndsLine ? "" : "\n") + "LogQueue: " + std::to_string(droppedLines) +
        (droppedLines == 1 ? " line" : " lines") + " dropped while the log was not read\n";
    if (!Fits(report.size())) return;
    Push(report.data(), report.size());
    droppedLines = 0;
}

void LogQueue::Drain() {
    WriteOut();
    // Writing made room: the report of dropped lines goes where they would have been.
    const unsigned long dropped = droppedLines;
    QueueDropReport();
    if (droppedLines != dropped) WriteOut();
}

void LogQueue::WriteOut() {
    while (QueuedBytes() > 0) {
        pollfd descriptor = {fd, POLLOUT, 0};
        const int ready = poll(&descriptor, 1, /*timeout ms=*/0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;  // the reader has not taken what it was given yet
        const std::size_t piece = std::min(QueuedBytes(), kWritePieceBytes);
        const ssize_t count = write(fd, queue.data() + written, piece);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
        } else if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
            break;
        } else {
            written += piece;  // refused for good: lost, as a failed stdio write loses it
        }
    }
    if (written == queue.size()) {
        // Emptied after a long stall: the memory goes back too.
        if (queue.capacity() > kCompactBytes) std::string().swap(queue);
        queue.clear();
        written = 0;
    } else if (written >= kCompactBytes && written * 2 >= queue.size()) {
        queue.erase(0, written);
        written = 0;
    }
}

std::FILE* LogQueue::OpenStream() {
    cookie_io_functions_t functions = {};
    functions.write = [](void* cookie, const char* text, std::size_t length) -> ssize_t {
        static_cast<LogQueue*>(cookie)->Append(text, length);
        return static_cast<ssize_t>(length);  // all taken: dropped text is no error of the stream
    };
    std::FILE* const stream = fopencookie(this, "w", functions);
    if (stream != nullptr) std::setvbuf(stream, nullptr, _IOLBF, 0);
    return stream;
}
