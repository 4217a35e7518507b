#include "game/board/grid_neighbours.h"

#include "game/board/level_file.h"

namespace grid {

bool isInside(int row, int column) {
    return row >= 0 && row < LevelFile::rows && column >= 0 && column < LevelFile::columns;
}

std::vector<Bubble*> neighbourBubbles(const BubbleMatrix& matrix, int row, int column) {
    std::vector<Bubble*> out;
    for (const auto& [dc, dr] : kNeighbourOffsets[size_t(row & 1)]) {
        const int r = row + dr, c = column + dc;
        if (isInside(r, c) && r < int(matrix.size()) && c < int(matrix[size_t(r)].size()))
            out.push_back(matrix[size_t(r)][size_t(c)]);
    }
    return out;
}

std::vector<eng::Vec2> neighbourCells(int row, int column) {
    std::vector<eng::Vec2> out;
    for (const auto& [dc, dr] : kNeighbourOffsets[size_t(row & 1)]) {
        const int r = row + dr, c = column + dc;
        out.push_back(isInside(r, c) ? eng::Vec2{float(c), float(r)} : eng::Vec2{-1, -1});
    }
    return out;
}

bool isValidPosition(eng::Vec2 cell) {
    return cell.x >= 0 && cell.x <= float(LevelFile::columns - 1) && cell.y >= 0 &&
           cell.y <= float(LevelFile::rows - 1);
}

eng::Vec2 corrected(eng::Vec2 cell) {
    if (cell.x > float(LevelFile::columns - 1))
        cell.x -= 1;
    else if (cell.x < 0)
        cell.x += 1;
    if (cell.y < 0) cell.y += 1;
    return cell;
}

}  // namespace grid
