#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// The log on its way to a descriptor whose reader may stop reading for a while (a pipe to a
// busy or stopped program). Text waits here in order and goes out only as fast as the
// descriptor takes it without blocking, so a stalled reader never stalls the game. When the
// queue is full, the oldest text is kept and whole new lines are dropped; as soon as there is
// room again, one line says how many were dropped, in their place.
class LogQueue {
public:
    // Holds at most capacityBytes of unwritten text for descriptor fd; the descriptor stays
    // blocking, as the user's terminal or pipe expects it.
    LogQueue(int fd, std::size_t capacityBytes);
    LogQueue(const LogQueue&) = delete;
    LogQueue& operator=(const LogQueue&) = delete;

    // Queues text (any run of bytes) and writes out what the descriptor takes now. A line that
    // comes in one piece, as the stream hands lines over, is kept or dropped whole. A line that
    // comes in pieces is queued piece by piece, so that its start reaches the reader even if its
    // end never comes (a last line without a line feed at exit); when a later piece does not
    // fit, the start may already be written and cannot be taken back: it stays, ended by the
    // report's line feed, and the line counts as dropped.
    void Append(const char* text, std::size_t length);
    // Writes out as much of the queue as the descriptor takes now, without waiting. Text the
    // descriptor refuses for good (its reader gone, a full disk) is discarded, as stdio would.
    void Drain();
    // A line-buffered stdio stream that appends to this queue; the queue must outlive it.
    // Null if the C library cannot make one.
    std::FILE* OpenStream();

    std::size_t QueuedBytes() const { return queue.size() - written; }
    // Lines dropped since the last line that reported dropped lines was queued.
    unsigned long DroppedLines() const { return droppedLines; }

private:
    bool Fits(std::size_t length) const { return QueuedBytes() + length <= capacity; }
    void Push(const char* text, std::size_t length);
    void AppendPiece(const char* piece, std::size_t length, bool endsLine);
    void QueueDropReport();
    void WriteOut();

    const int fd;
    const std::size_t capacity;
    std::string queue;  // text not yet written starts at queue[written]
    std::size_t written = 0;
    unsigned long droppedLines = 0;
    bool midLine = false;       // the text appended so far ends inside a line
    bool droppingLine = false;  // that line is being dropped
    bool queueEndsLine = true;  // the last byte queued ended a line
};
