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

class Level {
public:
    enum GAMETYPE { NONE = 0, CLEAR_TOP = 1, FREE_BUNNY = 2, ROTATING = 3 };

    // The level file must already have been read.
    Level(int levelNumber, GAMETYPE type);
    ~Level();

    void fill_Bubble_Matrix(int levelNumber);
    // Appends empty rows at the bottom and keeps the reader's row count in step.
    void addRow(int count);
    // The bubble in a cell (x = column, y = row); null for an empty cell or
    // one outside the matrix (rows are trimmed below cells once in range).
    Bubble* bubbleAt(eng::Vec2 cell) const;

    GAMETYPE gameType = NONE;
    int levelTarget = 0;
    int movesLeft = 0;
    int maxScore = 0;
    std::vector<eng::Vec2> anchorPositions;
    std::vector<eng::Vec2> reaperCellPositions;
    std::vector<eng::Sprite*> atomSprites;
    std::set<int> availableColors;
    std::vector<std::vector<Bubble*>> bubbleMatrix;
    std::vector<eng::Vec2> bigBubblePositions;
    std::vector<eng::Vec2> gearPositions;
};
