/*
 * Small helpers that take the grid's state from the gameplay layer. gameplayOf() returns null for
 * a detached node, so effects call it before they remove their bubble.
 */
#include "game/effects/EffectSupport.h"

#include "engine/input/event_dispatcher.h"
#include "game/board/Bubble.h"
#include "game/board/LevelLayer.h"
#include "game/board/MyGameScene.h"

namespace effects {

LevelLayer* gameplayOf(eng::Node* gridNode) {
    if (!gridNode || !gridNode->parent()) return nullptr;
    return dynamic_cast<LevelLayer*>(gridNode->parent()->parent());
}

void clearCell(LevelLayer* hw, Bubble* b) {
    auto& matrix = hw->gameScene->level->bubbleMatrix;
    if (b->row < 0 || b->row >= int(matrix.size())) return;
    auto& row = matrix[size_t(b->row)];
    if (b->column < 0 || b->column >= int(row.size())) return;
    // The identity test protects a bubble that has since taken over the cell.
    if (row[size_t(b->column)] == b) row[size_t(b->column)] = nullptr;
}

void processFloating(LevelLayer* hw) {
    if (hw->gameScene->level->gameType == Level::ROTATING) return;
    hw->findAndProcessFloatingBubbles(0);
    hw->remove_EmptyRows();
}

void stopTouchesAtTarget(LevelLayer* hw) {
    // Matches the exact count only, so call it after each single step of targetCount.
    if (hw->targetCount == hw->gameScene->level->levelTarget) eng::sharedInput().removeAllTouchListeners();
}

}  // namespace effects
