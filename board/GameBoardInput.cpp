/*
 * Turns mouse events into jewel selection, swap requests and button events. A first press fills
 * the selected slot; a press on a neighbour fills the swap-target slot and raises swapping. Update
 * then slides the pair through StepExchange, and EndExchange empties both slots so that presses
 * count again.
 */
#include <cstdio>

#include "algorithm/AlgorithmHelper.h"
#include "audio/SDLAudio.h"
#include "board/GameBoard.h"
#include "objects/AOButton.h"
#include "objects/AOJewel.h"

namespace {
// Clicks count on the board only strictly inside its outline; the jewel lookup itself is wider.
bool InBoardArea(std::int32_t x, std::int32_t y) {
    constexpr std::int32_t kRight = kBoardLeft + kBoardColumns * kCellSize;
    constexpr std::int32_t kBottom = kBoardTop + kBoardRows * kCellSize;
    return kBoardLeft < x && x < kRight && kBoardTop < y && y < kBottom;
}
}  // namespace

void GameBoard::ClickJewel(AOJewel* jewel, std::int32_t x, std::int32_t y) {
    // A reference to the slot itself, so the assignments below change what Update and the cursor
    // read.
    ActiveObject*& selected = objects[kSelectedSlot];
    if (jewel->IsSelected()) {
        jewel->OnMouseDown(x, y);  // a second click on the selection lets it go
        selected = nullptr;
    } else if (selected != nullptr) {
        auto* first = static_cast<AOJewel*>(selected);
        // Success also sets swapDirection as seen from the first jewel: a second one to its right
        // gives 4, so MoveForExchange moves the first right and the second left.
        if (AlgorithmHelper::IsAdjacent(first, jewel, swapDirection)) {
            std::printf("**Attempting swap of jewels at (%d,%d) and (%d,%d)!**\n", first->GetX(),
                        first->GetY(), jewel->GetX(), jewel->GetY());
            objects[kSwapTargetSlot] = jewel;
            swapping = true;
        } else {
            // A jewel further away only clears the selection; selecting it takes another press.
            selected->SetSelected(false);
            selected = nullptr;
        }
    } else {
        jewel->SetSelected(true);
        selected = jewel;
        SDLAudio::Instance().PlaySound("Select", 1.0f);
    }
}

bool GameBoard::OnMouseDown(std::int32_t x, std::int32_t y) {
    if (busy || swapping) return true;
    if (paused) {
        // The press that resumes play is used up here and selects no jewel.
        if (InBoardArea(x, y)) paused = false;
    } else if (InBoardArea(x, y)) {
        if (AOJewel* jewel = AlgorithmHelper::GetJewelAt(x, y, objects)) ClickJewel(jewel, x, y);
    }
    for (int i = 0; i < kButtonCount; ++i) objects[kFirstButtonSlot + i]->OnMouseDown(x, y);
    return true;
}

bool GameBoard::OnMouseUp(std::int32_t x, std::int32_t y) {
    for (int i = 0; i < kButtonCount; ++i) objects[kFirstButtonSlot + i]->OnMouseUp(x, y);
    return true;
}

bool GameBoard::OnMouseMove(std::int32_t x, std::int32_t y) {
    AOJewel* jewel = AlgorithmHelper::GetJewelAt(x, y, objects);
    if (jewel != nullptr && !paused) jewel->OnMouseMove(x, y);
    pointerOverButton = false;
    for (int i = 0; i < kButtonCount; ++i) objects[kFirstButtonSlot + i]->OnMouseMove(x, y);
    return true;
}
