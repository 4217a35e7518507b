#pragma once
// The level being played: type, target, moves, maximum score, the bubble
// matrix and the lists of special cells, built from the level reader's statics.

#include <set>
#include <vector>

#include "engine/base/geometry.h"

class Bubble;
namespace eng {
class Sprite;
}

// The level file's "leveltype": what the level asks of the player.
enum class LevelType { None = 0, ClearTop = 1, FreeBunny = 2, Rotating = 3 };

class Level {
public:
    // The level file must already have been read.
    explicit Level(LevelType type);
    ~Level();

    void fillMatrix();
    // Appends empty rows at the bottom and keeps the reader's row count in step.
    void addRow(int count);
    // The bubble in a cell (x = column, y = row); null for an empty cell or
    // one outside the matrix (rows are trimmed below cells once in range).
    Bubble* bubbleAt(eng::Vec2 cell) const;

    LevelType type = LevelType::None;
    int target = 0;
    int movesLeft = 0;
    int maxScore = 0;
    std::vector<eng::Vec2> anchorCells;
    std::vector<eng::Vec2> reaperCells;
    std::vector<eng::Sprite*> atoms;
    std::set<int> availableColors;
    std::vector<std::vector<Bubble*>> bubbleMatrix;
    std::vector<eng::Vec2> bigBubbleCells;
    std::vector<eng::Vec2> gearCells;
};
