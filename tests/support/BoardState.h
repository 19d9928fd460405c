#pragma once

#include "algorithm/AlgorithmHelper.h"
#include "board/GameBoard.h"
#include "objects/AOJewel.h"

// True when nothing on the board moves: no exchange, no jewel falling, shrinking or waiting
// to come back.
inline bool BoardIsStill(const GameBoard& board) {
    if (board.busy || board.swapping) return false;
    for (int i = 0; i < kJewelCount; ++i) {
        const auto* jewel = static_cast<const AOJewel*>(board.objects[i]);
        if (jewel->dropping || jewel->dying || jewel->dead) return false;
    }
    return true;
}
