#pragma once
// The six neighbours of a cell on the hexagonal grid. Odd rows sit half a
// cell to the right, so the offsets depend on the row's parity.
// Directions: 0 right, 1 upper right, 2 upper left, 3 left, 4 lower left,
// 5 lower right. The grid is the level's: its matrix rows and its width.

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "game/board/cell.h"

class Bubble;
class Level;

using BubbleMatrix = std::vector<std::vector<Bubble*>>;
// A cell's six neighbours in direction order; none where outside the grid.
using NeighbourCells = std::array<std::optional<Cell>, 6>;

// (column offset, row offset) by row parity, then by direction. Plain data,
// so that the level tools and the bot walk the grid with the game's table.
inline constexpr std::array<std::array<std::pair<int, int>, 6>, 2> kNeighbourOffsets = {{
    {{{1, 0}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}}},  // even rows
    {{{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {0, 1}, {1, 1}}},    // odd rows
}};

namespace grid {

// The matrix entries of the neighbours inside the grid, nulls included, in
// direction order; cells outside are skipped.
std::vector<Bubble*> neighbourBubbles(const Level& level, Cell cell);
NeighbourCells neighbourCells(const Level& level, Cell cell);
// One step back toward the grid on the left, right and top sides.
Cell corrected(const Level& level, Cell cell);

}  // namespace grid
