#pragma once
// The level being played: type, target, moves, maximum score, the bubble
// matrix and the lists of special cells, built from its level file.

#include <vector>

#include "engine/base/geometry.h"

class Bubble;
struct LevelFile;
namespace eng {
class Sprite;
}

// The level file's "leveltype": what the level asks of the player.
enum class LevelType { None = 0, ClearTop = 1, FreeBunny = 2, Rotating = 3 };

class Level {
public:
    explicit Level(const LevelFile& file);
    ~Level();

    // Appends empty rows at the bottom.
    void addRow(int count);
    int rows() const { return int(bubbleMatrix.size()); }
    // Inside the grid: a row of the matrix and a column of the level's width.
    bool isInside(int row, int column) const;
    // The bubble in a cell (x = column, y = row); null for an empty cell or
    // one outside the matrix (rows are trimmed below cells once in range).
    Bubble* bubbleAt(eng::Vec2 cell) const;

    LevelType type = LevelType::None;
    // Every row of the matrix is this wide.
    int columns = 0;
    int target = 0;
    int movesLeft = 0;
    int maxScore = 0;
    std::vector<eng::Vec2> anchorCells;
    std::vector<eng::Vec2> reaperCells;
    std::vector<eng::Sprite*> atoms;
    std::vector<std::vector<Bubble*>> bubbleMatrix;
    std::vector<eng::Vec2> bigBubbleCells;
    std::vector<eng::Vec2> gearCells;

private:
    void fillMatrix(const LevelFile& file);
};
