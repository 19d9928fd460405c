#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "loading/ResourceFile.h"
#include "tests/support/OddFile.h"

namespace {
const std::string kContent = "the picture's bytes";

void WriteFile(const std::string& path, const std::string& content) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

// Everything the stream holds from its start; the stream is closed.
std::string ReadAndClose(SDL_RWops* stream) {
    std::string content;
    char block[64];
    for (int got; (got = SDL_RWread(stream, block, 1, sizeof block)) > 0;) {
        content.append(block, got);
    }
    SDL_RWclose(stream);
    return content;
}

// Each test has a file of its own: CTest runs them side by side, and a FIFO one of them left at
// a shared path would make another's write of the file wait for a reader for ever.
class ResourceFileTest : public testing::Test {
protected:
    void SetUp() override { RemoveOddFile(path); }
    void TearDown() override { RemoveOddFile(path); }
    const std::string path = testing::TempDir() + "resource-file-" +
                             testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                             std::to_string(getpid()) + ".bin";
};

TEST(ResourcePathTest, MapsTheBackslashToThisPlatformsSeparator) {
    EXPECT_EQ(ResourcePath("Resources\\titlescreen6.jpg"), "Resources/titlescreen6.jpg");
    EXPECT_EQ(ResourcePath("plain.png"), "plain.png");
}

TEST_F(ResourceFileTest, OpensARegularFileDirectlyAndThroughASymlink) {
    WriteFile(path, kContent);
    const std::string link = path + ".link";
    RemoveOddFile(link);
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
    for (const std::string& opened : {path, link}) {
        SDL_RWops* stream = OpenRegularFile(opened);
        ASSERT_NE(stream, nullptr) << opened << ": " << SDL_GetError();
        EXPECT_EQ(ReadAndClose(stream), kContent) << opened;
    }
    RemoveOddFile(link);
}

// Missing, or anything but a regular file in its place: no stream, at once, and the error text
// SDL_RWFromFile leaves for a file it cannot open.
TEST_F(ResourceFileTest, AnythingButARegularFileIsAMissingFile) {
    std::vector<OddFile> cases = kOddFiles;
    cases.push_back({"nothing", [](const std::string&) {}});
    for (const OddFile& odd : cases) {
        odd.place(path);
        SDL_SetError("before");
        alarm(kLoadDeadlineSeconds);
        SDL_RWops* stream = OpenRegularFile(path);
        alarm(0);
        EXPECT_EQ(stream, nullptr) << odd.kind;
        if (stream != nullptr) SDL_RWclose(stream);
        EXPECT_EQ(SDL_GetError(), "Couldn't open " + path) << odd.kind;
        RemoveOddFile(path);
    }
}

// The loaders read from the descriptor that was checked: whatever takes the file's place after
// the open is never read, and a FIFO there cannot make a read wait.
TEST_F(ResourceFileTest, ReadsTheFileThatWasCheckedWhateverTakesItsPlaceLater) {
    for (const OddFile& odd : kOddFiles) {
        WriteFile(path, kContent);
        SDL_RWops* stream = OpenRegularFile(path);
        ASSERT_NE(stream, nullptr) << odd.kind << ": " << SDL_GetError();
        ASSERT_EQ(unlink(path.c_str()), 0);
        odd.place(path);
        alarm(kLoadDeadlineSeconds);
        EXPECT_EQ(ReadAndClose(stream), kContent) << odd.kind;
        alarm(0);
        RemoveOddFile(path);
    }
}
}  // namespace
