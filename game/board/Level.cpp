/*
 * Builds the bubble matrix and the lists of special cells in one pass over the level reader's
 * statics, then works out the target for the game type. The constructor does all of this through
 * fill_Bubble_Matrix, which appends to the members without clearing them, so a second call would
 * add to the first. From then on addRow grows the matrix and sets the reader's row count to match,
 * which the grid functions take as their limit.
 */
#include "game/board/Level.h"

#include <algorithm>

#include "engine/base/random.h"
#include "game/board/Bubble.h"
#include "game/board/LevelReadFromJson.h"

Level::Level(int levelNumber, GAMETYPE type) : gameType(type) { fill_Bubble_Matrix(levelNumber); }

Level::~Level() = default;

void Level::fill_Bubble_Matrix(int) {
    Bubble::initBubbleImageIds();
    const int rows = LevelReadFromJson::total_row;
    const int columns = LevelReadFromJson::total_column;
    const std::vector<int>& cells = LevelReadFromJson::image_Id_List;
    for (int r = 0; r < rows; ++r) {
        bubbleMatrix.emplace_back();
        for (int c = 0; c < columns; ++c) {
            // The list runs row by row: with 11 columns, row 2, column 3 is entry 25.
            const int k = cells[size_t(r * columns + c)];
            if (k == kind::Empty) {
                bubbleMatrix.back().push_back(nullptr);
                continue;
            }
            Bubble* b = Bubble::create();
            b->init_Bubble(r, c, k);
            bubbleMatrix.back().push_back(b);
            const eng::Vec2 cell{float(c), float(r)};
            if (k == kind::Anchor) anchorPositions.push_back(cell);
            if (k == kind::Reaper) reaperCellPositions.push_back(cell);
            if (k == kind::Anchor || k == kind::BigCage || k == kind::Reaper || k == kind::Base)
                bigBubblePositions.push_back(cell);
            // Plain colours only: a frozen 53 does not make colour 3 available.
            if (k >= 0 && k < kind::ColourCount) availableColors.insert(k);
            maxScore += 100;
        }
    }
    // A file's count below zero is no moves: counted down from there, it
    // would never reach the end of the level.
    movesLeft = std::max(0, LevelReadFromJson::totalMoves);
    switch (gameType) {
        case CLEAR_TOP:
            levelTarget = int(reaperCellPositions.size());
            // Without reaper cells the target would be 0, so one is drawn from 7 upwards.
            if (levelTarget == 0) levelTarget = 7 + eng::randomInt(0, 3);
            break;
        case FREE_BUNNY:
            for (int k : cells)
                if (k == kind::BunnyCage || k == kind::BigCage || k == kind::Base) ++levelTarget;
            break;
        case ROTATING: levelTarget = 1; break;
        default: break;
    }
    // Each top-row cell is an anchor here, filled or not, so a kind::Anchor in row 0 is listed
    // twice.
    if ((gameType == CLEAR_TOP || gameType == FREE_BUNNY) && rows > 0)
        for (int c = 0; c < columns; ++c) anchorPositions.push_back({float(c), 0});
    // Lists the gears from the bottom right cell back to the top left.
    for (int r = rows - 1; r >= 0; --r)
        for (int c = columns - 1; c >= 0; --c)
            if (bubbleMatrix[size_t(r)][size_t(c)] && bubbleMatrix[size_t(r)][size_t(c)]->image_Id == kind::Gear)
                gearPositions.push_back({float(c), float(r)});
}

// Bounds are tested on the floats before the casts, as converting a negative float to size_t is
// undefined.
Bubble* Level::bubbleAt(eng::Vec2 cell) const {
    if (cell.y < 0 || cell.y >= float(bubbleMatrix.size())) return nullptr;
    const auto& row = bubbleMatrix[size_t(cell.y)];
    return cell.x < 0 || cell.x >= float(row.size()) ? nullptr : row[size_t(cell.x)];
}

void Level::addRow(int count) {
    for (int i = 0; i < count; ++i)
        bubbleMatrix.emplace_back(size_t(std::max(0, LevelReadFromJson::total_column)), nullptr);
    LevelReadFromJson::total_row = int(bubbleMatrix.size());
}
