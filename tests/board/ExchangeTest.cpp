/*
 * Follows an exchange from the second press to the settled board, counting updates and reading the
 * log. Two presses set swapping; the commit comes in update 27, where an exchange that is kept
 * ends, while one without a line slides back and ends in update 53. After a line, the next update
 * settles the board: it counts the combo, plays the sounds and counts the moves left. Some tests
 * skip the exchange and set the global boardUpdateMemory.wasBusy, which makes the next unpaused
 * update settle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "algorithm/Random.h"
#include "objects/AOSelectionCursor.h"
#include "tests/board/BoardFixture.h"

namespace {

// Searching again from at + 1 means that overlapping matches are counted too.
int Count(const std::string& log, const std::string& text) {
    int count = 0;
    for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
}

class ExchangeTest : public BoardTest {
protected:
    // Selects the first cell and asks to exchange it with the second, as the player does.
    void RequestExchange(int column, int row, int otherColumn, int otherRow) {
        Press(CentreX(column), CentreY(row));
        Update();
        Press(CentreX(otherColumn), CentreY(otherRow));
        // A failed ASSERT leaves only this helper, not the test that called it, so the calling
        // test still runs on.
        ASSERT_TRUE(board.swapping);
    }

    // Updates until the exchange has ended; returns how many updates that took.
    int UpdatesUntilTheExchangeEnds(std::string* log = nullptr) {
        // The limit lies above the longest expected exchange, 53 updates, so a stuck exchange
        // gives -1 instead of looping forever.
        for (int updates = 1; updates <= 60; ++updates) {
            const std::string written = Update();
            if (log) *log += written;
            if (!board.swapping) return updates;
        }
        return -1;
    }

    void ExpectAtRestOnItsCell(int column, int row, const AOJewel* jewel) {
        EXPECT_EQ(Jewel(column, row), jewel);
        EXPECT_EQ(jewel->GetX(), HomeX(column));
        EXPECT_EQ(jewel->GetY(), HomeY(row));
        // Position alone is not enough: a drop target left on another row would show that the
        // jewel does not belong to this cell.
        EXPECT_EQ(jewel->dropTargetY, jewel->GetY());
    }
};

TEST_F(ExchangeTest, WithoutALineTheJewelsSlideBackIn53Updates) {
    Arrange(kOneSwapFromALine);
    AOJewel* left = Jewel(5, 5);
    AOJewel* right = Jewel(6, 5);
    RequestExchange(5, 5, 6, 5);
    EXPECT_EQ(board.swapDirection, 4);

    std::string log;
    EXPECT_EQ(UpdatesUntilTheExchangeEnds(&log), 53);
    // The jewels change cells at first and change back later, so the log must hold one swap in
    // each direction.
    EXPECT_EQ(Count(log, "AlgorithmHelper::SwapJewels()... swapped [5][5] and [6][5]\n"), 1);
    EXPECT_EQ(Count(log, "AlgorithmHelper::SwapJewels()... swapped [6][5] and [5][5]\n"), 1);
    // Both jewels stay in row 5, so their drop targets are already right; compare the vertical
    // exchange below.
    EXPECT_EQ(Count(log, "Resetting drop target!"), 0);
    ExpectAtRestOnItsCell(5, 5, left);
    ExpectAtRestOnItsCell(6, 5, right);
    EXPECT_FALSE(left->IsSelected());
    EXPECT_EQ(board.objects[kSelectedSlot], nullptr);
    EXPECT_EQ(board.objects[kSwapTargetSlot], nullptr);
    EXPECT_FALSE(board.cursor->IsVisible());
}

TEST_F(ExchangeTest, WithALineTheExchangeEndsInUpdate27AndTheNextUpdateSettles) {
    Arrange(kOneSwapFromALine);
    AOJewel* moving = Jewel(2, 0);
    AOJewel* partner = Jewel(3, 0);
    RequestExchange(2, 0, 3, 0);

    EXPECT_EQ(UpdatesUntilTheExchangeEnds(), 27);
    ExpectAtRestOnItsCell(3, 0, moving);
    ExpectAtRestOnItsCell(2, 0, partner);
    EXPECT_EQ(board.objects[kSelectedSlot], nullptr);
    EXPECT_FALSE(board.cursor->IsVisible());
    // Row 0 reads 6626 at its left end; exchanging columns 2 and 3 makes it 6662, so columns 0 to
    // 2 are the line.
    for (int column = 0; column < 3; ++column) EXPECT_TRUE(Jewel(column, 0)->dying) << column;

    const std::string settle = Update();
    EXPECT_EQ(board.comboTotal, 1);
    // Searching for both lines as one text also checks that the second sound follows the first
    // directly.
    EXPECT_EQ(Count(settle, "SDLAudio::PlaySound(GotSet)\nSDLAudio::PlaySound(Combo2)\n"), 1)
        << settle;
    EXPECT_EQ(Count(settle, "AlgorithmHelper::CountAvailableMoves\n"), 1);
}

TEST_F(ExchangeTest, AVerticalExchangeResetsBothDropTargetsAtTheCommit) {
    Arrange(kPlayable);
    RequestExchange(4, 4, 4, 5);
    EXPECT_EQ(board.swapDirection, 2);
    const std::string commit = Update(27);
    // Rows 4 and 5 rest at 16 + 4 * 52 = 224 and 16 + 5 * 52 = 276. Each jewel must take over the
    // other's target, or it would belong to the row it has left.
    EXPECT_EQ(Count(commit, "Resetting drop target! From 224 to 276\n"), 1) << commit;
    EXPECT_EQ(Count(commit, "Resetting drop target! From 276 to 224\n"), 1) << commit;
}

TEST_F(ExchangeTest, TheCursorMarksBothJewelsWhileTheySlide) {
    Arrange(kPlayable);
    RequestExchange(1, 1, 1, 0);
    Update(10);
    EXPECT_TRUE(board.cursor->IsVisible());
    EXPECT_TRUE(board.cursor->showSecond);
    // The cursor's own position follows the jewel selected first, and secondY follows its partner.
    EXPECT_EQ(board.cursor->GetY(), Jewel(1, 1)->GetY());
    EXPECT_EQ(board.cursor->secondY, Jewel(1, 0)->GetY());
    EXPECT_LT(board.cursor->GetY(), HomeY(1));
}

TEST_F(ExchangeTest, AChainSettlesTwiceThenReturnsTheComboTotalToZero) {
    // Jewels that refill the board get new kinds, so a fixed seed makes the run repeatable.
    SeedRandom(7);
    Arrange(kChainOfTwo);
    RequestExchange(2, 5, 3, 5);
    UpdatesUntilTheExchangeEnds();

    int highest = 0;
    int settlesWithLines = 0;
    // Stops once the total has reached 2 and gone back to 0. Refills may add further lines, so the
    // checks below ask for at least two.
    for (int update = 0; update < 2000 && !(highest >= 2 && board.comboTotal == 0); ++update) {
        const std::int32_t before = board.comboTotal;
        Update();
        settlesWithLines += board.comboTotal > before;
        highest = std::max(highest, board.comboTotal);
    }
    EXPECT_GE(highest, 2);
    EXPECT_GE(settlesWithLines, 2);
    EXPECT_EQ(board.comboTotal, 0);
    std::string kinds;
    for (int row = 5; row < kBoardRows; ++row) kinds += std::to_string(Jewel(0, row)->jewelType);
    // After the first line goes, the 5 from row 4 lands on the 5s in rows 6 and 7. Finding 555
    // here would mean that this line was formed but never removed.
    EXPECT_NE(kinds, "555") << "the second line was not cleared";
}

TEST_F(ExchangeTest, JewelsLiftedByADealDuringTheExchangeStillFallHome) {
    Arrange(kOneSwapFromALine);
    RequestExchange(2, 0, 3, 0);
    Update(10);
    CaptureLog([&] { AlgorithmHelper::DealNewBoard(board.objects); });  // the debug key r
    for (int row = 0; row < kBoardRows; ++row)  // keep the kinds that make the exchange a line
        for (int column = 0; column < kBoardColumns; ++column)
            Jewel(column, row)->jewelType = kOneSwapFromALine[row][column] - '0';
    // The deal does not restart the exchange: 10 updates before it and 17 after it make the usual
    // 27.
    EXPECT_EQ(UpdatesUntilTheExchangeEnds(), 17);  // the commit found the line

    Update(600);  // shrink, refill and fall: ample for everything to land
    for (int row = 0; row < kBoardRows; ++row) {
        for (int column = 0; column < kBoardColumns; ++column) {
            const AOJewel* jewel = Jewel(column, row);
            EXPECT_FALSE(jewel->dropping);
            EXPECT_EQ(jewel->GetY(), HomeY(row)) << "cell " << column << "," << row;
        }
    }
}

TEST_F(ExchangeTest, ABoardWithoutMovesIsDealtAnewInTheSettlingUpdate) {
    Arrange(kNoMoves);
    // Makes the board look as if it has just come to rest, so this single update settles it
    // without an exchange.
    boardUpdateMemory.wasBusy = true;
    const std::string log = Update();
    EXPECT_NE(log.find("AlgorithmHelper::GenerateNewBoard\n\n"), std::string::npos);
    EXPECT_GE(board.availableMoves, 10);
    EXPECT_TRUE(Jewel(0, 0)->dropping);
    // Even the bottom row starts above the top cell, which shows that the whole column was dealt
    // again and not just refilled.
    EXPECT_LT(Jewel(0, 7)->GetY(), HomeY(0));
}

TEST_F(ExchangeTest, APausedBoardWaitsToSettleUntilPlayResumes) {
    Arrange(kOneSwapFromALine);
    boardUpdateMemory.wasBusy = true;
    board.paused = true;
    // The pause must not use up wasBusy: five paused updates count no moves, and the first one
    // after resuming counts them once.
    EXPECT_EQ(Count(Update(5), "AlgorithmHelper::CountAvailableMoves"), 0);
    board.paused = false;
    EXPECT_EQ(Count(Update(), "AlgorithmHelper::CountAvailableMoves"), 1);
}

TEST_F(ExchangeTest, WhileMatchedJewelsShrinkANewExchangeCanStartAndCommits) {
    Arrange(kOneSwapFromALine);
    RequestExchange(2, 0, 3, 0);
    UpdatesUntilTheExchangeEnds();
    Update(3);  // settled; the three jewels are shrinking and the board is not busy
    ASSERT_FALSE(board.busy);
    RequestExchange(5, 5, 6, 5);  // no line of its own
    // Ending in 27 updates and not 53 shows that the exchange was kept, though it makes no line
    // itself.
    EXPECT_EQ(UpdatesUntilTheExchangeEnds(), 27);
}

}  // namespace
