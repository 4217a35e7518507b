/*
 * Small helpers through which the effects reach the level and change its grid. They rely on grid
 * nodes sitting two levels below the gameplay layer, and on a bubble's row and column naming its
 * matrix cell.
 */
#include "game/effects/effect_support.h"

#include <memory>
#include <utility>

#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"

namespace effects {

LevelLayer* gameplayOf(eng::Node* gridNode) {
    if (!gridNode || !gridNode->parent()) return nullptr;
    // Null as well when the grandparent is some other kind of node.
    return dynamic_cast<LevelLayer*>(gridNode->parent()->parent());
}

void clearCell(LevelLayer* level, Bubble* b) {
    auto& matrix = level->board->level->bubbleMatrix;
    if (b->row < 0 || b->row >= int(matrix.size())) return;
    auto& row = matrix[size_t(b->row)];
    if (b->column < 0 || b->column >= int(row.size())) return;
    // Another bubble may have taken the cell since; it is left in place.
    if (row[size_t(b->column)] == b) row[size_t(b->column)] = nullptr;
}

void processFloating(LevelLayer* level) {
    if (level->board->level->type == LevelType::Rotating) return;
    level->dropLooseBubbles();
    level->trimEmptyRows();
}

void stopTouchesAtTarget(LevelLayer* level) {
    // Tests for equality, so call it after each change to the count.
    if (level->targetCount == level->board->level->target) eng::sharedInput().removeAllTouchListeners();
}

eng::Action* releaseHold(RunningEffects::Hold hold) {
    // Shared, as the step's callback must be copyable.
    auto held = std::make_shared<RunningEffects::Hold>(std::move(hold));
    return eng::actions::call([held] { held->release(); });
}

}  // namespace effects
