#pragma once
// Cells of the game's hexagonal grid as plain numbers: rows from the top,
// odd rows half a cell to the right, six neighbours in the game's order
// (0 right, 1 upper right, 2 upper left, 3 left, 4 lower left, 5 lower right),
// walked with the game's own table (game/board/grid_neighbours.h).

#include <array>
#include <vector>

#include "game/board/cell.h"

namespace levels {

using ::Cell;

// The neighbour of a cell in one direction (it may lie outside any grid).
Cell neighbourOf(Cell c, int direction);
std::array<Cell, 6> neighboursOf(Cell c);
// Steps between two cells on the hexagonal grid.
int hexDistance(Cell a, Cell b);

// The cells a big bubble covers besides its own: all six neighbours of a big
// cage or a reaper, three cells on one side of a base.
std::vector<Cell> coveredCells(int kind, Cell at);

}  // namespace levels
