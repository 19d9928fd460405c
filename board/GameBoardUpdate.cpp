#include <algorithm>
#include <cstdio>

#include "algorithm/AlgorithmHelper.h"
#include "audio/SDLAudio.h"
#include "board/GameBoard.h"
#include "objects/AOJewel.h"
#include "objects/AOSelectionCursor.h"

BoardUpdateMemory boardUpdateMemory;

namespace {
using namespace AlgorithmHelper;

// Pixels per step: 26 steps carry the two jewels one cell into each other's places, slow at
// both ends; the next 26 carry them back when the exchange makes no line.
constexpr std::int32_t ExchangeStepTable[52] = {
    1,  1,  1,  1,  2,  2,  2,  2,  2,  3,  3,  3,  3,  3,  3,  3,  3,  2,
    2,  2,  2,  2,  1,  1,  1,  1,  -1, -1, -1, -1, -2, -2, -2, -2, -2, -3,
    -3, -3, -3, -3, -3, -3, -3, -2, -2, -2, -2, -2, -1, -1, -1, -1,
};
constexpr std::int32_t kCommitStep = 26;  // the jewels have just reached each other's cells
constexpr std::int32_t kLastStep = 51;

AOJewel* JewelIn(ActiveObject* object) {
    return static_cast<AOJewel*>(object);
}

int CellOf(const ActiveObject* jewel, ActiveObject* const* objects) {
    return static_cast<int>(std::find(objects, objects + kJewelCount, jewel) - objects);
}

void MoveForExchange(AOJewel* selected, AOJewel* target, std::int32_t direction, std::int32_t a) {
    switch (direction) {
        case 1:
            selected->MoveBy(0, -a);
            target->MoveBy(0, a);
            break;
        case 2:
            selected->MoveBy(0, a);
            target->MoveBy(0, -a);
            break;
        case 3:
            selected->MoveBy(-a, 0);
            target->MoveBy(a, 0);
            break;
        case 4:
            selected->MoveBy(a, 0);
            target->MoveBy(-a, 0);
            break;
        default:
            break;
    }
}

// The exchanged jewels come to rest on the cells they now belong to. After a normal exchange
// that is exactly where they stand; a board dealt anew during the exchange has lifted them,
// and they must still fall home rather than stop in mid-air.
void ResetDropTarget(AOJewel* jewel, ActiveObject* const* objects) {
    const std::int32_t home = HomeY(CellOf(jewel, objects) % kBoardRows);
    if (jewel->dropTargetY != home) {
        std::printf("Resetting drop target! From %d to %d\n", jewel->dropTargetY, home);
        jewel->dropTargetY = home;
    }
}
}  // namespace

void GameBoard::EndExchange() {
    swapping = false;
    boardUpdateMemory.exchangeStep = 0;
    objects[kSelectedSlot]->SetSelected(false);
    objects[kSelectedSlot] = nullptr;
    objects[kSwapTargetSlot] = nullptr;
    cursor->SetVisible(false);
}

void GameBoard::StepExchange() {
    busy = true;
    std::int32_t& step = boardUpdateMemory.exchangeStep;
    AOJewel* selected = JewelIn(objects[kSelectedSlot]);
    AOJewel* target = JewelIn(objects[kSwapTargetSlot]);
    if (step == kCommitStep) {
        SwapJewels(selected, target, objects);
        const std::int32_t selectedTarget = selected->dropTargetY;
        const std::int32_t targetTarget = target->dropTargetY;
        ResetDropTarget(selected, objects);
        ResetDropTarget(target, objects);
        if (MarkMatchedJewels(objects) != 0) {
            EndExchange();
            return;
        }
        // No line: put the entries back and slide home, starting in this same update.
        SwapJewels(selected, target, objects);
        selected->dropTargetY = selectedTarget;
        target->dropTargetY = targetTarget;
    }
    if (step > kLastStep) {
        EndExchange();
        return;
    }
    const std::int32_t a = ExchangeStepTable[step];
    ++step;
    MoveForExchange(selected, target, swapDirection, a);
}

void GameBoard::UpdateJewels() {
    for (int row = 0; row < kBoardRows; ++row) {
        for (int column = 0; column < kBoardColumns; ++column) {
            const int index = CellIndex(column, row);
            AOJewel* jewel = JewelIn(objects[index]);
            jewel->Update();
            if (jewel->dead) {
                RemoveAndSpawn(jewel, objects);
                busy = true;
            }
            // The cell may hold another jewel now that the dead one has gone to the top.
            AOJewel* occupant = JewelIn(objects[index]);
            if (occupant->dropping) busy = true;
            if (occupant->IsSelected()) objects[kSelectedSlot] = occupant;
        }
    }
}

void GameBoard::Settle() {
    const std::int32_t lines = MarkMatchedJewels(objects);
    if (lines == 0) {
        comboTotal = 0;
    } else {
        comboTotal += lines;
        SDLAudio::Instance().PlaySound("GotSet", 1.0f);
        SDLAudio::Instance().PlaySound("Combo2", 1.0f);
    }
    availableMoves = CountJewelMoves(objects);
}

void GameBoard::UpdateCursor() {
    bool& cursorShown = boardUpdateMemory.cursorShown;
    ActiveObject* selected = objects[kSelectedSlot];
    if (selected == nullptr && cursorShown) {
        cursor->SetVisible(false);
        cursor->showSecond = false;
        cursorShown = false;
    }
    if (selected != nullptr && !cursorShown) {
        cursor->SetVisible(true);
        cursorShown = true;
    }
    if (swapping) {
        // Both marks follow the sliding jewels.
        const ActiveObject* target = objects[kSwapTargetSlot];
        cursor->showSecond = true;
        cursor->SetPosition(selected->GetX(), selected->GetY());
        cursor->secondX = target->GetX();
        cursor->secondY = target->GetY();
    } else if (selected != nullptr) {
        // The mark stays on the cell the selected jewel belongs to, not on its pixels: the
        // jewel may have fallen a row, come back at the top of its column after shrinking away,
        // or be another jewel than the one marked before, when two presses came in one pass.
        const int cell = CellOf(selected, objects);
        cursor->SetPosition(HomeX(cell / kBoardRows), HomeY(cell % kBoardRows));
    }
}

int GameBoard::Update() {
    busy = false;
    if (!paused) {
        if (swapping) {
            StepExchange();
        } else {
            UpdateJewels();
        }
    }

    bool& wasBusy = boardUpdateMemory.wasBusy;
    if (busy) {
        wasBusy = true;
    } else if (wasBusy && !paused) {
        // The board has just come to rest. A paused board waits, so no jewel hanging in the
        // air starts to shrink and no match sound plays under the pause screen.
        Settle();
        wasBusy = false;
    }
    if (availableMoves == 0) {
        DealNewBoard(objects);
        availableMoves = CountJewelMoves(objects);
    }

    UpdateCursor();
    for (const int slot : kButtonOrder) objects[slot]->Update();
    return 0;
}
