/*
 * Walks from a cell to its six neighbours through the offset table, choosing the row of the table
 * by the parity of the cell's row, and drops cells outside the level.
 */
#include "game/board/grid_neighbours.h"

#include "game/board/level.h"

namespace grid {

namespace {

// Offsets are stored column first, cells row first.
Cell step(Cell from, const std::pair<int, int>& offset) {
    return {from.row + offset.second, from.column + offset.first};
}

}  // namespace

std::vector<Bubble*> neighbourBubbles(const Level& level, Cell cell) {
    std::vector<Bubble*> out;
    for (const auto& offset : kNeighbourOffsets[size_t(cell.row & 1)])
        if (const Cell q = step(cell, offset); level.isInside(q)) out.push_back(level.bubbleAt(q));
    return out;
}

NeighbourCells neighbourCells(const Level& level, Cell cell) {
    NeighbourCells out;
    for (size_t d = 0; d < out.size(); ++d)
        if (const Cell q = step(cell, kNeighbourOffsets[size_t(cell.row & 1)][d]); level.isInside(q)) out[d] = q;
    return out;
}

// Moves one step at most, so the result can still be outside: with 11 columns, 11 becomes 10 but
// 12 becomes 11. Rows below the grid are left alone.
Cell corrected(const Level& level, Cell cell) {
    if (cell.column > level.columns - 1)
        cell.column -= 1;
    else if (cell.column < 0)
        cell.column += 1;
    if (cell.row < 0) cell.row += 1;
    return cell;
}

}  // namespace grid
