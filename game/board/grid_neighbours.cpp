#include "game/board/grid_neighbours.h"

#include "game/board/level.h"

namespace grid {

std::vector<Bubble*> neighbourBubbles(const Level& level, int row, int column) {
    const BubbleMatrix& matrix = level.bubbleMatrix;
    std::vector<Bubble*> out;
    for (const auto& [dc, dr] : kNeighbourOffsets[size_t(row & 1)]) {
        const int r = row + dr, c = column + dc;
        if (level.isInside(r, c) && c < int(matrix[size_t(r)].size())) out.push_back(matrix[size_t(r)][size_t(c)]);
    }
    return out;
}

std::vector<eng::Vec2> neighbourCells(const Level& level, int row, int column) {
    std::vector<eng::Vec2> out;
    for (const auto& [dc, dr] : kNeighbourOffsets[size_t(row & 1)]) {
        const int r = row + dr, c = column + dc;
        out.push_back(level.isInside(r, c) ? eng::Vec2{float(c), float(r)} : eng::Vec2{-1, -1});
    }
    return out;
}

bool isValidPosition(const Level& level, eng::Vec2 cell) {
    return cell.x >= 0 && cell.x <= float(level.columns - 1) && cell.y >= 0 && cell.y <= float(level.rows() - 1);
}

eng::Vec2 corrected(const Level& level, eng::Vec2 cell) {
    if (cell.x > float(level.columns - 1))
        cell.x -= 1;
    else if (cell.x < 0)
        cell.x += 1;
    if (cell.y < 0) cell.y += 1;
    return cell;
}

}  // namespace grid
