#pragma once
// The bot's picture of a board: kind codes on the hexagonal grid, and what a
// shot landing in a cell does to it. The model follows the game's rules
// closely enough to rank aims (matches of three or more by colour, frozen
// members thawing, spelled members staying, the cells no anchor holds dropping, bombs, row
// eliminators, wood, rainbows, reapers) but leaves out what cannot be known
// before the shot: the colours hidden bubbles reveal and spelled bubbles take.

#include <vector>

#include "tools/levelkit/hex_grid.h"
#include "tools/levelkit/kinds.h"

namespace bot {

using levels::Cell;

struct Board {
    int type = 1;  // level type 1, 2 or 3
    int rows = 0;
    int columns = 0;
    std::vector<int> cells;      // kind codes, row-major; kind::Empty for none
    std::vector<Cell> anchors;   // cells that hold the grid up (empty ones included)
    Cell pivot{-1, -1};          // type 3: the cell that must be freed
    std::vector<bool> clearTop;  // type 1: top cells that count as cleared (atoms)
    bool reaperTarget = false;   // type 1 counted in reapers instead of atoms
    int targetLeft = 1;          // what the level's target still wants

    bool isInside(Cell c) const { return c.row >= 0 && c.row < rows && c.column >= 0 && c.column < columns; }
    int at(Cell c) const { return isInside(c) ? cells[size_t(c.row * columns + c.column)] : kind::Empty; }
    void set(Cell c, int kind) {
        if (isInside(c)) cells[size_t(c.row * columns + c.column)] = kind;
    }
    bool occupied(Cell c) const { return at(c) != kind::Empty; }
};

// What one shot did, measured on the board it was fired at.
struct ShotOutcome {
    int targetGain = 0;         // change of the level's target count (atoms, cages, reapers, the pivot)
    int popped = 0;             // bubbles that burst in the shot's group
    int bursts = 0;             // plain colour bubbles that burst (a rotating level's pivot is freed on one)
    int dropped = 0;            // bubbles cut loose, broken or blown up
    int matched = 0;            // size of the shot's group (0 when under three)
    bool wasted = false;        // the shot was swallowed or turned lazy
    std::vector<Cell> removed;  // every cell emptied by the shot
    Board after;
};

// The shot of `colour` sits in the free cell `landing`; everything that follows.
ShotOutcome simulateShot(const Board& board, Cell landing, int colour);

// The cells no anchor reaches, row by row.
std::vector<Cell> looseCells(const Board& board);
// True once the pivot of a type 3 board has no neighbour left; the level is
// won at the next burst of a colour bubble after that.
bool pivotIsFree(const Board& board);
// Colours still on the board (0..8), in no particular order.
std::vector<int> coloursOnBoard(const Board& board);

}  // namespace bot
