/*
 * Checks a live board from outside and describes in text whatever is inconsistent. The constructor
 * remembers which jewel objects the board starts with; CheckJewels then demands that the same
 * objects, in whatever order, still fill the cells. CheckRest holds only for a still board, so
 * AtRest must be asked first: a falling jewel is rightly away from its cell.
 */
#include "tests/reliability/BoardInvariants.h"

#include <sstream>

#include "algorithm/AlgorithmHelper.h"
#include "board/GameBoard.h"
#include "objects/AOJewel.h"

namespace {
// The cast is unchecked and relies on the first kJewelCount entries being jewels; the selection
// and swap target slots are read separately.
const AOJewel* JewelAt(const GameBoard& board, int index) {
    return static_cast<const AOJewel*>(board.objects[index]);
}

// Looks for three equal kinds in a row or column without the game's own (logging) matcher.
bool HasLineOfThree(const GameBoard& board) {
    auto kind = [&](int column, int row) {
        return JewelAt(board, CellIndex(column, row))->jewelType;
    };
    for (int column = 0; column < kBoardColumns; ++column) {
        for (int row = 0; row < kBoardRows; ++row) {
            // Looking only down and right is enough, because every line is met at its top or left
            // end: rows 3, 4 and 5 are found from row 3. Longer lines contain such a three.
            if (row + 2 < kBoardRows && kind(column, row) == kind(column, row + 1) &&
                kind(column, row) == kind(column, row + 2))
                return true;
            if (column + 2 < kBoardColumns && kind(column, row) == kind(column + 1, row) &&
                kind(column, row) == kind(column + 2, row))
                return true;
        }
    }
    return false;
}
}  // namespace

// Must run once the board is filled, and the board must outlive this object, which keeps a
// reference to it.
BoardInvariants::BoardInvariants(const GameBoard& board) : board(board) {
    for (int i = 0; i < kJewelCount; ++i) jewels.insert(board.objects[i]);
}

std::string BoardInvariants::CheckJewels() const {
    std::ostringstream problem;
    std::set<const ActiveObject*> seen;
    for (int i = 0; i < kJewelCount; ++i) {
        const AOJewel* jewel = JewelAt(board, i);
        if (jewels.count(jewel) == 0) problem << "entry " << i << " is not one of the jewels; ";
        // insert reports false for a pointer already seen. With no repeat and no stranger, the
        // entries are a reordering of the original jewels.
        if (!seen.insert(jewel).second) problem << "entry " << i << " repeats a jewel; ";
        if (jewel->jewelType < 0 || jewel->jewelType >= kJewelKinds)
            problem << "entry " << i << " has kind " << jewel->jewelType << "; ";
    }
    const ActiveObject* selected = board.objects[kSelectedSlot];
    if (selected != nullptr && jewels.count(selected) == 0) problem << "selection is no jewel; ";
    const ActiveObject* target = board.objects[kSwapTargetSlot];
    if (target != nullptr && !board.swapping) problem << "swap target outside an exchange; ";
    // A selection without a target is normal before an exchange, but an exchange needs both. A
    // null target is not in the set, so it is reported here too.
    if (board.swapping && (selected == nullptr || jewels.count(target) == 0))
        problem << "exchange without its two jewels; ";
    return problem.str();
}

bool BoardInvariants::AtRest() const {
    if (board.swapping) return false;
    for (int i = 0; i < kJewelCount; ++i) {
        const AOJewel* jewel = JewelAt(board, i);
        if (jewel->dropping || jewel->dying || jewel->dead) return false;
    }
    return true;
}

std::string BoardInvariants::CheckRest() const {
    std::ostringstream problem;
    for (int column = 0; column < kBoardColumns; ++column) {
        for (int row = 0; row < kBoardRows; ++row) {
            const AOJewel* jewel = JewelAt(board, CellIndex(column, row));
            // The drop target must agree as well, or a jewel could look settled while still aiming
            // at another row.
            if (jewel->GetX() != HomeX(column) || jewel->GetY() != HomeY(row) ||
                jewel->dropTargetY != jewel->GetY()) {
                problem << "jewel of cell " << column << "," << row << " rests at " << jewel->GetX()
                        << "," << jewel->GetY() << " aiming at " << jewel->dropTargetY << "; ";
            }
        }
    }
    if (HasLineOfThree(board)) problem << "a line of three is left at rest; ";
    if (board.availableMoves <= 0) problem << "no moves left at rest; ";
    return problem.str();
}
