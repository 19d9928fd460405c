/*
 * Checks what the renderer's registry does with pictures and fonts that load, are absent or are no
 * regular files. Pictures are judged by the log text, SDL's error and what GetImage returns, and a
 * bad one leaves the game running. A bad font ends the process, so those cases run in death tests,
 * where a child process does the work. The renderer is a single shared instance, so names
 * registered by one test can still be there in the next.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "render/SDLRenderer.h"
#include "tests/support/OddFile.h"
#include "tests/support/TestSupport.h"

namespace {

// A picture file written by the test itself, so the registry is tested apart from the art.
std::string WriteTestPicture(const char* fileName) {
    // Zero masks let SDL choose its default channel layout for 32 bits. The small odd size, 8 by
    // 4, lets a test recognise the picture.
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 4, 32, 0, 0, 0, 0);
    SDL_FillRect(picture, nullptr, 0x00FF8800);
    const std::string path = testing::TempDir() + fileName;
    SDL_SaveBMP(picture, path.c_str());
    SDL_FreeSurface(picture);
    return path;
}

class RendererTest : public testing::Test {
protected:
    void SetUp() override { StartHeadlessRenderer(); }
    SDLRenderer& renderer = SDLRenderer::Instance();
};

TEST_F(RendererTest, WindowHasTheGamesCaptionAndSize) {
    char* title = nullptr;
    char* iconTitle = nullptr;
    // SDL keeps ownership of both strings, so they are not freed.
    SDL_WM_GetCaption(&title, &iconTitle);
    EXPECT_STREQ(title, "Glintrow - Ombrel Studio");
    EXPECT_STREQ(iconTitle, "Glintrow - Ombrel Studio");
    EXPECT_EQ(renderer.screen->w, 640);
    EXPECT_EQ(renderer.screen->h, 480);
}

TEST_F(RendererTest, AddImageLogsAndRegistersOnce) {
    const std::string path = WriteTestPicture("registered.bmp");
    const std::string log = CaptureLog([&] { renderer.AddImage("TestPicture", path.c_str()); });
    EXPECT_EQ(log, "SDLRenderer::AddImage(TestPicture)\n");
    SDL_Surface* first = renderer.GetImage("TestPicture");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->w, 8);
    // Equal pointers show that both ways of passing the name reach one surface.
    EXPECT_EQ(first, renderer.GetImage(std::string("TestPicture")));
}

TEST_F(RendererTest, MissingPictureWritesOnlyItsLineAndStaysUnregistered) {
    const std::string log =
        CaptureLog([&] { renderer.AddImage("Missing", "Resources\\no-such-picture.tga"); });
    EXPECT_EQ(log, "SDLRenderer::AddImage(Missing)\n");
    EXPECT_EQ(renderer.GetImage("Missing"), nullptr);
    EXPECT_EQ(renderer.GetFont("Missing"), nullptr);
}

TEST_F(RendererTest, APictureThatIsNoRegularFileIsTakenAsMissingAtOnce) {
    const std::string path = testing::TempDir() + "odd-picture.tga";
    // Clears what a broken-off run may have left, so the first load really meets an absent file
    // and gives the log and error the odd files are measured against.
    RemoveOddFile(path);
    const std::string missingLog = CaptureLog([&] { renderer.AddImage("Odd", path.c_str()); });
    // Copied into a string, because SDL reuses its error buffer on later failures.
    const std::string missingError = SDL_GetError();
    for (const OddFile& odd : kOddFiles) {
        odd.place(path);
        // Opening a FIFO without a writer can block and /dev/zero has no end. If the load hangs,
        // the alarm signal ends the process instead of stalling the run.
        alarm(kLoadDeadlineSeconds);
        const std::string log = CaptureLog([&] { renderer.AddImage("Odd", path.c_str()); });
        alarm(0);
        EXPECT_EQ(log, missingLog) << odd.kind;
        EXPECT_EQ(SDL_GetError(), missingError) << odd.kind;
        EXPECT_EQ(renderer.GetImage("Odd"), nullptr) << odd.kind;
        RemoveOddFile(path);
    }
}

TEST_F(RendererTest, FontRegistersAsDefault) {
    const std::string log = CaptureLog([&] { renderer.AddFont(); });
    EXPECT_EQ(log, "SDLRenderer::AddFont(Default)\n");
    EXPECT_NE(renderer.GetFont("Default"), nullptr);
}

TEST(RendererDeathTest, MissingFontEndsTheGameWithItsTwoTexts) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The block runs in the child, so its change of folder does not reach the other tests. A
    // failed chdir aborts by signal, which cannot be mistaken for exit code 1.
    EXPECT_EXIT(
        {
            StartHeadlessRenderer();
            // Nothing to open from an empty folder.
            if (chdir(testing::TempDir().c_str()) != 0) std::abort();
            SDLRenderer::Instance().AddFont();
        },
        testing::ExitedWithCode(1),
        "Fatal Error!\nCould not load font!\r\nCheck resources folder!");
}

TEST(RendererDeathTest, AFontThatIsNoRegularFileEndsTheGameAsAMissingOne) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (const OddFile& odd : kOddFiles) {
        const std::string folder = testing::TempDir() + "odd-font-" + odd.kind;
        // The child's mkdir fails on an existing folder, so leftovers go first.
        RemoveOddFile(folder);
        EXPECT_EXIT(
            {
                StartHeadlessRenderer();
                if (mkdir(folder.c_str(), 0700) != 0 || chdir(folder.c_str()) != 0 ||
                    mkdir("Resources", 0700) != 0) {
                    std::abort();
                }
                odd.place("Resources/SIPLDB__.TTF");
                alarm(kLoadDeadlineSeconds);
                SDLRenderer::Instance().AddFont();
            },
            testing::ExitedWithCode(1),
            "Fatal Error!\nCould not load font!\r\nCheck resources folder!")
            << odd.kind;
        // The child ends inside AddFont and cannot tidy up, so the parent does it.
        RemoveOddFile(folder);
    }
}

}  // namespace
