#include "game/effects/gear_turn.h"

#include "engine/action/actions.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/effect_support.h"

namespace act = eng::actions;

namespace ring {

void rotate(LevelLayer* hw, const std::vector<eng::Vec2>& cells) {
    if (cells.size() < 2) return;
    auto& matrix = hw->board->level->bubbleMatrix;
    auto at = [&](eng::Vec2 c) -> Bubble*& { return matrix[size_t(c.y)][size_t(c.x)]; };
    // On screen first, from the last entry down: each bubble to the previous cell.
    auto moveTo = [](Bubble* b, eng::Vec2 cell) {
        if (!b) return;
        if (!b->isPopped) b->stopAllActions();
        b->runAction(act::moveTo(0.5f, Bubble::cellCentre(cell)));
    };
    for (size_t i = cells.size() - 1; i >= 1; --i) moveTo(at(cells[i]), cells[i - 1]);
    moveTo(at(cells[0]), cells.back());
    // Then the matrix, the same way round.
    Bubble* first = at(cells[0]);
    for (size_t i = 1; i < cells.size(); ++i) {
        Bubble* b = at(cells[i]);
        at(cells[i - 1]) = b;
        if (b) b->setCell(cells[i - 1]);
    }
    at(cells.back()) = first;
    if (first) first->setCell(cells.back());
}

}  // namespace ring

void GearTurn::start(Bubble* gear) {
    LevelLayer* hw = effects::gameplayOf(gear);
    if (!hw) return;
    std::vector<eng::Vec2> cells, empties, gears;
    hw->board->collectGearRing(gear, cells, empties, gears);
    auto& matrix = hw->board->level->bubbleMatrix;
    ring::rotate(hw, cells);
    for (eng::Vec2 g : gears)
        if (Bubble* b = matrix[size_t(g.y)][size_t(g.x)]) b->runAction(act::rotateBy(0.5f, 60));
    for (eng::Vec2 c : cells)
        if (Bubble* b = matrix[size_t(c.y)][size_t(c.x)]) b->isRotationVisited = false;
    effects::processFloating(hw);
}
