/*
 * Captures the log of one Init call and compares it with the expected start-up order, stretch by
 * stretch. The head must equal kShellLines; the lines the deal writes are skipped; then kAfterDeal
 * and kAfterFirstSound must follow without a gap and reach the end of the log. Changing the order
 * or number of loads during start-up means changing these lists too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Application.h"
#include "board/GameBoard.h"
#include "tests/support/TestSupport.h"

namespace {

using Lines = std::vector<std::string>;

const Lines kShellLines = {
    "Init()",
    "SDLRenderer::Init()",
    "SDLRenderer::AddFont(Default)",
    "SDLRenderer::AddImage(TitleScreen)",
    "SDLRenderer::AddImage(WindowBase)",
    "SDLRenderer::AddImage(BackgroundTileSheet)",
    "SDLRenderer::AddImage(SelectionCursor)",
    "SDLRenderer::AddImage(JewelSpriteSheet)",
    "SDLRenderer::AddImage(DialogBox)",
    "GameBoard::Init()",
    "AlgorithmHelper::GenerateNewBoard",
    "",
};

// The first entry doubles as the marker that ends the skipped deal lines, so it must not also
// appear earlier in the log. The last entry is the first sound load, the last line expected
// without error text in front.
const Lines kAfterDeal = {
    "SDLRenderer::AddImage(Hint-Hover)",
    "SDLRenderer::AddImage(NewGame-Pushed)",
    "SDLRenderer::AddImage(Normal-Pushed)",
    "SDLRenderer::AddImage(Timed-Pushed)",
    "SDLRenderer::AddImage(Options-Pushed)",
    "SDLRenderer::AddImage(Quit-Pushed)",
    "SDLRenderer::AddImage(Normal-Selected)",
    "SDLRenderer::AddImage(Timed-Selected)",
    "SDLRenderer::AddImage(MouseCursor)",
    "SDLRenderer::AddImage(MouseHand)",
    "SDLAudio::Init()",
    "SDLAudio::AddMusicFile(Music1)",
    "SDLAudio::AddMusicFile(Music2)",
    "SDLAudio::AddMusicFile(Music3)",
    "SDLAudio::AddSoundFile(BadMove)",
};

// Every line after the first sound load starts with whatever error text SDL holds then.
const Lines kAfterFirstSound = {
    "SDLAudio::AddSoundFile(Click)",     "SDLAudio::AddSoundFile(Combo2)",
    "SDLAudio::AddSoundFile(Combo3)",    "SDLAudio::AddSoundFile(Combo4)",
    "SDLAudio::AddSoundFile(Combo5)",    "SDLAudio::AddSoundFile(Combo6)",
    "SDLAudio::AddSoundFile(Combo7)",    "SDLAudio::AddSoundFile(Excellent)",
    "SDLAudio::AddSoundFile(Explode)",   "SDLAudio::AddSoundFile(GameOver)",
    "SDLAudio::AddSoundFile(GemOnGem)",  "SDLAudio::AddSoundFile(Go)",
    "SDLAudio::AddSoundFile(Goodbye)",   "SDLAudio::AddSoundFile(GotSet)",
    "SDLAudio::AddSoundFile(GotSetBig)", "SDLAudio::AddSoundFile(LevelUp)",
    "SDLAudio::AddSoundFile(MenuClick)", "SDLAudio::AddSoundFile(Select)",
    "SDLAudio::AddSoundFile(Sidebar)",   "SDLAudio::AddSoundFile(Warning)",
    "SDLAudio::AddSoundFile(Welcome)",   "SDLAudio::AddSoundFile(Whirlpool)",
    "SDLAudio::SetMusic(Music1)",
};

TEST(StartUpTest, LogFollowsTheStartUpOrderAndEndsOnTheTitleScreen) {
    const Lines lines = LogLines(CaptureLog([] { Init(); }));
    EXPECT_EQ(AppState, Title);

    // Stops the test on a short log, since the range built next would otherwise run past its end.
    ASSERT_GE(lines.size(), kShellLines.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + kShellLines.size()), kShellLines);

    // The board's deal writes its own lines; the button images follow them.
    const auto afterDeal = std::find(lines.begin(), lines.end(), kAfterDeal.front());
    ASSERT_NE(afterDeal, lines.end());
    // Both lists must fit in what is left of the log before it is sliced and indexed below.
    ASSERT_GE(lines.end() - afterDeal,
              static_cast<long>(kAfterDeal.size() + kAfterFirstSound.size()));
    EXPECT_EQ(Lines(afterDeal, afterDeal + kAfterDeal.size()), kAfterDeal);

    const auto sounds = afterDeal + kAfterDeal.size();
    const std::string& first = *sounds;
    // The text in front of the first line is whatever remains once the known ending is cut off.
    // The ending "SDLAudio::AddSoundFile(Click)" has 29 characters, so a 40-character line gives
    // 11 characters of error text. On a line shorter than that the subtraction wraps, substr
    // returns the whole line, and the comparison below fails.
    const std::string errorText = first.substr(0, first.size() - kAfterFirstSound[0].size());
    for (std::size_t i = 0; i < kAfterFirstSound.size(); ++i) {
        // The same text is expected before each entry, SetMusic included, so an SDL error that
        // changed midway would fail here.
        EXPECT_EQ(sounds[i], errorText + kAfterFirstSound[i]);
    }
    EXPECT_EQ(sounds + kAfterFirstSound.size(), lines.end()) << "no line after SetMusic";
}

}  // namespace
