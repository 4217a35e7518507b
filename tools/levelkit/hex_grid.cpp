/*
 * Turns offset cells into neighbours, step distances and the cells big bubbles cover. Nothing here
 * checks a grid's bounds, so callers must test the cells they get back.
 */
#include "tools/levelkit/hex_grid.h"

#include <cstdlib>

#include "game/board/grid_neighbours.h"
#include "tools/levelkit/kinds.h"

namespace levels {

namespace {

// Cube coordinates of an "odd rows shifted right" offset layout.
void toCube(Cell c, int& x, int& z) {
    // Row 3, column 2 gives x = 2 - (3 - 1) / 2 = 1 and z = 3.
    x = c.column - (c.row - (c.row & 1)) / 2;
    z = c.row;
}

}  // namespace

Cell neighbourOf(Cell c, int direction) {
    const auto [dc, dr] = kNeighbourOffsets[size_t(c.row & 1)][size_t(direction)];
    return {c.row + dr, c.column + dc};
}

std::array<Cell, 6> neighboursOf(Cell c) {
    std::array<Cell, 6> out;
    for (int d = 0; d < 6; ++d) out[size_t(d)] = neighbourOf(c, d);
    return out;
}

int hexDistance(Cell a, Cell b) {
    int ax, az, bx, bz;
    toCube(a, ax, az);
    toCube(b, bx, bz);
    const int dx = ax - bx, dz = az - bz, dy = -dx - dz;
    return (std::abs(dx) + std::abs(dy) + std::abs(dz)) / 2;
}

std::vector<Cell> coveredCells(int kind, Cell at) {
    if (kind == kind::BigCage || kind == kind::Reaper) {
        const auto n = neighboursOf(at);
        return {n.begin(), n.end()};
    }
    if (kind != kind::Base) return {};
    // Only on this side do the three neighbours share one column: a base at row 2, column 3 covers
    // column 2 of rows 1 to 3.
    const int side = (at.row & 1) ? at.column + 1 : at.column - 1;
    return {{at.row - 1, side}, {at.row, side}, {at.row + 1, side}};
}

}  // namespace levels
