#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/LogQueue.h"

namespace {

const std::string kReport = "LogQueue: 18 lines dropped while the log was not read\n";

// lines(from, to): "line 00\n" ... up to but not including line `to`, 8 bytes each.
std::string Lines(int from, int to) {
    std::string text;
    for (int n = from; n < to; ++n) {
        char line[16];
        std::snprintf(line, sizeof line, "line %02d\n", n);
        text += line;
    }
    return text;
}

// A real pipe whose reader the test plays: it reads, or stops reading with the pipe full.
class LogQueueTest : public testing::Test {
protected:
    void SetUp() override {
        int ends[2];
        ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
        reader = ends[0];
        writer = ends[1];
        ASSERT_EQ(fcntl(reader, F_SETFL, O_NONBLOCK), 0);
    }
    void TearDown() override {
        if (reader >= 0) close(reader);
        close(writer);
    }

    // The reader stops reading: the pipe is filled to the brim. The queue still sees a blocking
    // descriptor, as a terminal's or a shell's pipe is.
    void StallReader() {
        const int flags = fcntl(writer, F_GETFL);
        ASSERT_EQ(fcntl(writer, F_SETFL, flags | O_NONBLOCK), 0);
        const std::string block(4096, 'x');
        for (ssize_t n; (n = write(writer, block.data(), block.size())) > 0;) filler += n;
        ASSERT_EQ(fcntl(writer, F_SETFL, flags), 0);
        ASSERT_GT(filler, 0u);
    }

    // Everything the pipe holds now.
    std::string Read() {
        std::string text;
        char buffer[8192];
        for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
        return text;
    }

    // The reader reads again, and the game's loop drains the queue pass by pass until it is
    // empty: what the reader got after the filler.
    std::string ResumeReader(LogQueue& queue) {
        std::string text = Read();
        for (int pass = 0; pass < 10000 && queue.QueuedBytes() > 0; ++pass) {
            queue.Drain();
            text += Read();
        }
        EXPECT_EQ(queue.QueuedBytes(), 0u);
        EXPECT_GE(text.size(), filler);
        EXPECT_EQ(text.substr(0, filler), std::string(filler, 'x'));
        return text.substr(filler);
    }

    int reader = -1;
    int writer = -1;
    std::size_t filler = 0;
};

TEST_F(LogQueueTest, WritesEachLineAtOnceWhileTheReaderReads) {
    LogQueue queue(writer, 1024);
    queue.Append("Init()\n", 7);
    EXPECT_EQ(Read(), "Init()\n");
    queue.Append("SDLRenderer::Init()\n", 20);
    EXPECT_EQ(Read(), "SDLRenderer::Init()\n");
    EXPECT_EQ(queue.QueuedBytes(), 0u);
}

TEST_F(LogQueueTest, NeverWaitsForAStalledReaderAndWritesAllInOrderOnceItReads) {
    StallReader();
    LogQueue queue(writer, 1 << 20);
    const std::string log = Lines(0, 100) + Lines(0, 100) + Lines(0, 100);
    for (std::size_t at = 0; at < log.size(); at += 8) queue.Append(log.data() + at, 8);
    queue.Drain();
    EXPECT_EQ(queue.QueuedBytes(), log.size());
    EXPECT_EQ(ResumeReader(queue), log);
    EXPECT_EQ(queue.DroppedLines(), 0u);
}

// What the reader gets after a stall, when the queue has room for 100 bytes.
struct BoundCase {
    const char* what;
    std::vector<std::string> appended;  // pieces, as stdio hands them over
    unsigned long dropped;              // lines dropped while the reader is stalled
    std::string read;                   // what the reader gets once it reads again
};

void PrintTo(const BoundCase& c, std::ostream* out) {
    *out << c.what;
}

class LogQueueBoundTest : public LogQueueTest, public testing::WithParamInterface<BoundCase> {};

TEST_P(LogQueueBoundTest, KeepsTheOldestLinesWholeAndReportsTheDroppedOnesInTheirPlace) {
    const BoundCase& c = GetParam();
    StallReader();
    LogQueue queue(writer, 100);
    for (const std::string& piece : c.appended) {
        queue.Append(piece.data(), piece.size());
        EXPECT_LE(queue.QueuedBytes(), 100u);
    }
    EXPECT_EQ(queue.DroppedLines(), c.dropped);
    EXPECT_EQ(ResumeReader(queue), c.read);
    // Lines after the stall follow the report.
    queue.Append("line 99\n", 8);
    EXPECT_EQ(Read(), "line 99\n");
    EXPECT_EQ(queue.DroppedLines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Stalls, LogQueueBoundTest,
    testing::Values(
        BoundCase{"Fits", {Lines(0, 12)}, 0, Lines(0, 12)},
        BoundCase{"Overflows", {Lines(0, 12), Lines(12, 30)}, 18, Lines(0, 12) + kReport},
        BoundCase{"OverflowsInOneWrite", {Lines(0, 30)}, 18, Lines(0, 12) + kReport},
        BoundCase{"LineInPiecesFits", {Lines(0, 11), "line", " 11\n"}, 0, Lines(0, 12)},
        BoundCase{"DroppedLineStaysDroppedWholeAndFirst",
                  {Lines(0, 11), "dropped line ", "x\n", "line 11\n"},
                  2,
                  Lines(0, 11) + "LogQueue: 2 lines dropped while the log was not read\n"},
        BoundCase{"LineCutShort",
                  {Lines(0, 11), "line", " 11 and more\n"},
                  1,
                  Lines(0, 11) + "line\nLogQueue: 1 line dropped while the log was not read\n"}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.what); });

TEST_F(LogQueueTest, ItsStreamHandsOverWholeLines) {
    LogQueue queue(writer, 1024);
    std::FILE* const stream = queue.OpenStream();
    ASSERT_NE(stream, nullptr);
    std::fprintf(stream, "SDLAudio::PlaySound(%s)\n", "Go");
    EXPECT_EQ(Read(), "SDLAudio::PlaySound(Go)\n");
    std::fprintf(stream, "AlgorithmHelper::SwapJewels()... ");
    EXPECT_EQ(Read(), "");
    std::fprintf(stream, "swapped [%d][%d] and [%d][%d]\n", 0, 0, 1, 0);
    EXPECT_EQ(Read(), "AlgorithmHelper::SwapJewels()... swapped [0][0] and [1][0]\n");
    std::fclose(stream);
}

TEST_F(LogQueueTest, DiscardsWhatADescriptorWithoutReaderRefuses) {
    const auto previous = std::signal(SIGPIPE, SIG_IGN);  // as the game ignores it
    close(reader);
    reader = -1;
    LogQueue queue(writer, 1024);
    const std::string log = Lines(0, 12);
    queue.Append(log.data(), log.size());
    queue.Drain();
    EXPECT_EQ(queue.QueuedBytes(), 0u);
    EXPECT_EQ(queue.DroppedLines(), 0u);
    std::signal(SIGPIPE, previous);
}

}  // namespace
