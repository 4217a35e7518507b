/*
 * Answers grid queries by handing the board's level to the grid functions or asking the level
 * itself, so board must exist before the first query.
 */
#include "game/board/level_layer.h"

#include "game/board/board_grid.h"
#include "game/board/grid_neighbours.h"

LevelLayer::LevelLayer(int number, const ScreenFrame& screen, SoundPlayer& soundPlayer, CannonFeed* feed)
    : levelNumber(number), frame(screen), sounds(soundPlayer), cannonFeed(feed) {}

// Defined here, where BoardGrid is a complete type, as board's unique_ptr needs.
LevelLayer::~LevelLayer() = default;

std::vector<Bubble*> LevelLayer::neighbourBubbles(Cell cell) const {
    return grid::neighbourBubbles(*board->level, cell);
}

NeighbourCells LevelLayer::neighbourCells(Cell cell) const { return grid::neighbourCells(*board->level, cell); }

bool LevelLayer::isInGrid(Cell cell) const { return board->level->isInside(cell); }

Cell LevelLayer::stepBackIntoGrid(Cell cell) const { return grid::corrected(*board->level, cell); }
