/*
 * Builds the bubble matrix from a level file's flat list of codes and derives from it the lists of
 * special cells, the move count, the target and the maximum score. All of this happens once, in
 * the constructor; the lists hold cells, not bubbles, and are not updated here when the matrix
 * changes later.
 */
#include "game/board/level.h"

#include <algorithm>

#include "engine/base/random.h"
#include "game/board/bubble.h"
#include "game/board/level_file.h"

Level::Level(const LevelFile& file) : type(LevelType(file.type)), columns(file.columns()) { fillMatrix(file); }

Level::~Level() = default;

void Level::fillMatrix(const LevelFile& file) {
    const int rows = file.rows();
    const std::vector<int>& cells = file.cells;
    for (int r = 0; r < rows; ++r) {
        bubbleMatrix.emplace_back();
        for (int c = 0; c < columns; ++c) {
            // Cells are stored row by row: with 11 columns, row 2, column 3 is entry 25. The file
            // must hold at least rows * columns codes.
            const int k = cells[size_t(r * columns + c)];
            if (k == kind::Empty) {
                bubbleMatrix.back().push_back(nullptr);
                continue;
            }
            Bubble* b = Bubble::create();
            b->setCellAndKind(r, c, k);
            bubbleMatrix.back().push_back(b);
            const Cell cell{r, c};
            if (k == kind::Anchor) anchorCells.push_back(cell);
            if (k == kind::Reaper) reaperCells.push_back(cell);
            if (k == kind::Anchor || k == kind::BigCage || k == kind::Reaper || k == kind::Base)
                bigBubbleCells.push_back(cell);
            // 100 for each cell filled by the file; placeholders added later do not count.
            maxScore += 100;
        }
    }
    // A file's count below zero is no moves: counted down from there, it
    // would never reach the end of the level.
    movesLeft = std::max(0, file.moves);
    switch (type) {
        case LevelType::ClearTop:
            target = int(reaperCells.size());
            // Without reapers the target is a random 7 to 10.
            if (target == 0) target = 7 + eng::randomInt(0, 3);
            break;
        case LevelType::FreeBunny:
            for (int k : cells)
                if (k == kind::BunnyCage || k == kind::BigCage || k == kind::Base) ++target;
            break;
        case LevelType::Rotating: target = 1; break;
        default: break;
    }
    // The whole top row holds the grid in these two types, even where it is empty. An Anchor in
    // that row is listed twice.
    if ((type == LevelType::ClearTop || type == LevelType::FreeBunny) && rows > 0)
        for (int c = 0; c < columns; ++c) anchorCells.push_back({0, c});
    // Runs backwards, so the lowest, rightmost gear comes first in gearCells.
    for (int r = rows - 1; r >= 0; --r)
        for (int c = columns - 1; c >= 0; --c)
            if (bubbleMatrix[size_t(r)][size_t(c)] && bubbleMatrix[size_t(r)][size_t(c)]->kind == kind::Gear)
                gearCells.push_back({r, c});
}

// Null means either an empty cell or one outside the grid; isInside tells them apart.
Bubble* Level::bubbleAt(Cell cell) const {
    if (cell.row < 0 || cell.row >= rows()) return nullptr;
    const auto& row = bubbleMatrix[size_t(cell.row)];
    return cell.column < 0 || cell.column >= int(row.size()) ? nullptr : row[size_t(cell.column)];
}

// New rows go in at the bottom with empty cells, so existing cells keep their row numbers.
void Level::addRow(int count) {
    for (int i = 0; i < count; ++i) bubbleMatrix.emplace_back(size_t(columns), nullptr);
}

bool Level::isInside(Cell cell) const {
    return cell.row >= 0 && cell.row < rows() && cell.column >= 0 && cell.column < columns;
}
