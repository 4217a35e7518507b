#include "game/board/level.h"

#include <algorithm>

#include "engine/base/random.h"
#include "game/board/bubble.h"
#include "game/board/level_file.h"

Level::Level(LevelType levelType) : type(levelType) { fillMatrix(); }

Level::~Level() = default;

void Level::fillMatrix() {
    const int rows = LevelFile::rows;
    const int columns = LevelFile::columns;
    const std::vector<int>& cells = LevelFile::cells;
    for (int r = 0; r < rows; ++r) {
        bubbleMatrix.emplace_back();
        for (int c = 0; c < columns; ++c) {
            const int k = cells[size_t(r * columns + c)];
            if (k == kind::Empty) {
                bubbleMatrix.back().push_back(nullptr);
                continue;
            }
            Bubble* b = Bubble::create();
            b->setCellAndKind(r, c, k);
            bubbleMatrix.back().push_back(b);
            const eng::Vec2 cell{float(c), float(r)};
            if (k == kind::Anchor) anchorCells.push_back(cell);
            if (k == kind::Reaper) reaperCells.push_back(cell);
            if (k == kind::Anchor || k == kind::BigCage || k == kind::Reaper || k == kind::Base)
                bigBubbleCells.push_back(cell);
            if (k >= 0 && k < kind::kColourCount) availableColors.insert(k);
            maxScore += 100;
        }
    }
    // A file's count below zero is no moves: counted down from there, it
    // would never reach the end of the level.
    movesLeft = std::max(0, LevelFile::moves);
    switch (type) {
        case LevelType::ClearTop:
            target = int(reaperCells.size());
            if (target == 0) target = 7 + eng::randomInt(0, 3);
            break;
        case LevelType::FreeBunny:
            for (int k : cells)
                if (k == kind::BunnyCage || k == kind::BigCage || k == kind::Base) ++target;
            break;
        case LevelType::Rotating: target = 1; break;
        default: break;
    }
    if ((type == LevelType::ClearTop || type == LevelType::FreeBunny) && rows > 0)
        for (int c = 0; c < columns; ++c) anchorCells.push_back({float(c), 0});
    for (int r = rows - 1; r >= 0; --r)
        for (int c = columns - 1; c >= 0; --c)
            if (bubbleMatrix[size_t(r)][size_t(c)] && bubbleMatrix[size_t(r)][size_t(c)]->kind == kind::Gear)
                gearCells.push_back({float(c), float(r)});
}

Bubble* Level::bubbleAt(eng::Vec2 cell) const {
    if (cell.y < 0 || cell.y >= float(bubbleMatrix.size())) return nullptr;
    const auto& row = bubbleMatrix[size_t(cell.y)];
    return cell.x < 0 || cell.x >= float(row.size()) ? nullptr : row[size_t(cell.x)];
}

void Level::addRow(int count) {
    for (int i = 0; i < count; ++i) bubbleMatrix.emplace_back(size_t(std::max(0, LevelFile::columns)), nullptr);
    LevelFile::rows = int(bubbleMatrix.size());
}
