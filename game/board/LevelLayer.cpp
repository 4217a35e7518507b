/*
 * Passes a level's grid queries on to the free functions in grid, so users of the layer need not
 * include them.
 */
#include "game/board/LevelLayer.h"

#include "game/board/GridNeighbours.h"
#include "game/board/MyGameScene.h"

LevelLayer::LevelLayer(int number) : levelNumber(number) {}

LevelLayer::~LevelLayer() = default;

std::vector<Bubble*> LevelLayer::neighbour_BubblesList(int row, int column) {
    // Reads the matrix through gameScene, so gameScene and its level must exist before this is
    // called.
    return grid::neighbourBubbles(gameScene->level->bubbleMatrix, row, column);
}

std::vector<eng::Vec2> LevelLayer::neighbour_BubblesPositionList(int row, int column) {
    return grid::neighbourCells(row, column);
}

bool LevelLayer::check_IsvalidPosition(eng::Vec2 cell) { return grid::isValidPosition(cell); }

eng::Vec2 LevelLayer::correct_If_Invalid_Position(eng::Vec2 cell) { return grid::corrected(cell); }
