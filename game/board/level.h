#pragma once
// The level being played: type, target, moves, maximum score, the bubble
// matrix and the lists of special cells, built from its level file.

#include <cstddef>
#include <vector>

#include "game/board/cell.h"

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
    bool isInside(Cell cell) const;
    // The bubble in a cell; null for an empty cell or one outside the matrix
    // (rows are trimmed below cells once in range).
    Bubble* bubbleAt(Cell cell) const;
    // The matrix entry of a cell inside the grid.
    Bubble*& at(Cell cell) { return bubbleMatrix[size_t(cell.row)][size_t(cell.column)]; }

    LevelType type = LevelType::None;
    // Every row of the matrix is this wide.
    int columns = 0;
    int target = 0;
    int movesLeft = 0;
    int maxScore = 0;
    std::vector<Cell> anchorCells;
    std::vector<Cell> reaperCells;
    std::vector<eng::Sprite*> atoms;
    std::vector<std::vector<Bubble*>> bubbleMatrix;
    std::vector<Cell> bigBubbleCells;
    std::vector<Cell> gearCells;

private:
    void fillMatrix(const LevelFile& file);
};
