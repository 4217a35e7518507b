#pragma once
// The six neighbours of a cell on the hexagonal grid. Odd rows sit half a
// cell to the right, so the offsets depend on the row's parity.
// Directions: 0 right, 1 upper right, 2 upper left, 3 left, 4 lower left,
// 5 lower right. The grid size is the level reader's row and column count.

#include <array>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"

class Bubble;

using BubbleMatrix = std::vector<std::vector<Bubble*>>;

// (column offset, row offset) by row parity, then by direction. Plain data,
// so that the level tools and the bot walk the grid with the game's table.
inline constexpr std::array<std::array<std::pair<int, int>, 6>, 2> kNeighbourOffsets = {{
    {{{1, 0}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}}},  // even rows
    {{{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {0, 1}, {1, 1}}},    // odd rows
}};

namespace grid {

bool isInside(int row, int column);
// The matrix entries of the neighbours inside the grid, nulls included, in
// direction order; cells outside are skipped.
std::vector<Bubble*> neighbourBubbles(const BubbleMatrix& matrix, int row, int column);
// Exactly six cells (x = column, y = row), (-1, -1) where outside the grid.
std::vector<eng::Vec2> neighbourCells(int row, int column);
// Inside the grid, both bounds inclusive.
bool isValidPosition(eng::Vec2 cell);
// One step back toward the grid on the left, right and top sides.
eng::Vec2 corrected(eng::Vec2 cell);

}  // namespace grid
