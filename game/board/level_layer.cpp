#include "game/board/level_layer.h"

#include "game/board/board_grid.h"
#include "game/board/grid_neighbours.h"

LevelLayer::LevelLayer(int number) : levelNumber(number) {}

LevelLayer::~LevelLayer() = default;

std::vector<Bubble*> LevelLayer::neighbourBubbles(int row, int column) {
    return grid::neighbourBubbles(board->level->bubbleMatrix, row, column);
}

std::vector<eng::Vec2> LevelLayer::neighbourCells(int row, int column) { return grid::neighbourCells(row, column); }

bool LevelLayer::isInGrid(eng::Vec2 cell) { return grid::isValidPosition(cell); }

eng::Vec2 LevelLayer::stepBackIntoGrid(eng::Vec2 cell) { return grid::corrected(cell); }
