#pragma once
// A gear turns: the ring of cells around it (and around the gears touching
// it) moves one cell clockwise, empty cells included.

#include <vector>

#include "game/board/cell.h"

class Bubble;
class LevelLayer;

class GearTurn {
public:
    static void start(Bubble* gear);
};

namespace ring {

// Moves the contents of each cell to the previous cell of the list (the
// first to the last), in the matrix and on screen over 0.5 s.
void rotate(LevelLayer* level, const std::vector<Cell>& cells);

}  // namespace ring
