#pragma once

#include <set>
#include <string>

class GameBoard;
class ActiveObject;

// What must hold for the board after every pass of the loop, whatever the player did.
// Checks write nothing to the game's log; each returns an empty text or what is wrong.
class BoardInvariants {
public:
    explicit BoardInvariants(const GameBoard& board);

    // The same 64 jewels, each once, with kinds 0..6; a selection and target that make sense.
    std::string CheckJewels() const;
    // When nothing moves: every jewel on its cell, no line of three, and moves left to play.
    std::string CheckRest() const;
    // Nothing is swapping, dropping, dying or dead.
    bool AtRest() const;

private:
    const GameBoard& board;
    std::set<const ActiveObject*> jewels;
};
