#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "algorithm/AlgorithmHelper.h"
#include "audio/SDLAudio.h"
#include "board/GameBoard.h"
#include "objects/AOJewel.h"
#include "render/SDLRenderer.h"
#include "tests/support/TestSupport.h"

// Kinds row by row, top row first, as the player sees the board.
using Layout = std::array<const char*, kBoardRows>;

// Six kinds in diagonal stripes, kind = (column + 2 * row) mod 6: no line and no move anywhere.
constexpr Layout kNoMoves = {
    "01234501", "23450123", "45012345", "01234501", "23450123", "45012345", "01234501", "23450123",
};

// The striped board with one move, three 6s along the bottom row: a board at rest in play.
constexpr Layout kPlayable = {
    "01234501", "23450123", "45012345", "01234501", "23450123", "45012345", "01234501", "66460123",
};

// The playable board with three 6s in row 0 too: exchanging (2,0) and (3,0) makes one line.
constexpr Layout kOneSwapFromALine = {
    "66264501", "23450123", "45012345", "01234501", "23450123", "45012345", "01234501", "66460123",
};

// Exchanging (2,5) and (3,5) lines up three 6s in row 5; when they are gone, the 5 above them in
// column 0 falls between the two 5s below and makes a second line by itself.
constexpr Layout kChainOfTwo = {
    "01234501", "23450123", "45012345", "01234501", "53450123", "66062345", "51234501", "53450123",
};

// A real board, made by its own Init, then laid out at rest as the test needs it.
class BoardTest : public testing::Test {
protected:
    void SetUp() override {
        StartHeadlessRenderer();
        static const bool registered = [] {
            CaptureLog([] {
                SDLRenderer& renderer = SDLRenderer::Instance();
                renderer.AddFont();
                renderer.AddImage("WindowBase", "Resources\\alphaback1.tga");
                renderer.AddImage("BackgroundTileSheet", "Resources\\checkertextures2.tga");
                renderer.AddImage("SelectionCursor", "Resources\\target1.tga");
                renderer.AddImage("JewelSpriteSheet", "Resources\\JewelSheet.tga");
            });
            return true;
        }();
        ASSERT_TRUE(registered);
        CaptureLog([&] { board.Init(); });
        SDLAudio::Instance().lastPlayed.clear();  // each test hears its own sounds
        boardUpdateMemory = {};
    }

    AOJewel* Jewel(int column, int row) const {
        return static_cast<AOJewel*>(board.objects[CellIndex(column, row)]);
    }

    void Arrange(const Layout& layout) {
        for (int row = 0; row < kBoardRows; ++row) {
            for (int column = 0; column < kBoardColumns; ++column) {
                AOJewel* jewel = Jewel(column, row);
                jewel->jewelType = static_cast<std::int16_t>(layout[row][column] - '0');
                jewel->SetPosition(HomeX(column), HomeY(row));
                jewel->Init();
                jewel->SetSelected(false);
            }
        }
        board.objects[kSelectedSlot] = nullptr;
        board.objects[kSwapTargetSlot] = nullptr;
        CaptureLog([&] { board.availableMoves = AlgorithmHelper::CountJewelMoves(board.objects); });
    }

    // Runs updates and returns what they wrote.
    std::string Update(int times = 1) {
        return CaptureLog([&] {
            for (int i = 0; i < times; ++i) board.Update();
        });
    }

    std::string Press(int x, int y) {
        return CaptureLog([&] { board.OnMouseDown(x, y); });
    }

    // Screen point at the middle of a cell.
    static int CentreX(int column) { return HomeX(column) + kCellSize / 2; }
    static int CentreY(int row) { return HomeY(row) + kCellSize / 2; }

    GameBoard board;
};
