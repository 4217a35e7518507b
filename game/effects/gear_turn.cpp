/*
 * Shifts a ring of bubbles by one cell, on screen and in the matrix, and turns the gears inside
 * it. The order of the cell list sets the direction. The matrix is final at once while the moves
 * still play, so the floating pass that follows already works on the new places.
 */
#include "game/effects/gear_turn.h"

#include "engine/action/actions.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/effect_support.h"

namespace act = eng::actions;

namespace ring {

void rotate(LevelLayer* level, const std::vector<Cell>& cells) {
    // A single cell has nowhere to turn, and an empty list would wrap the size() - 1 below.
    if (cells.size() < 2) return;
    Level& grid = *level->board->level;
    auto at = [&](Cell c) -> Bubble*& { return grid.at(c); };
    // On screen first, from the last entry down: each bubble to the previous cell.
    auto moveTo = [level](Bubble* b, Cell cell) {
        if (!b) return;
        // A popped bubble keeps its actions, since its removal may be one of their steps.
        if (!b->isPopped) b->stopAllActions();
        b->runAction(act::moveTo(0.5f, level->metrics.cellCentre(cell)));
    };
    for (size_t i = cells.size() - 1; i >= 1; --i) moveTo(at(cells[i]), cells[i - 1]);
    moveTo(at(cells[0]), cells.back());
    // Then the matrix, the same way round.
    Bubble* first = at(cells[0]);
    // Cells 0, 1, 2 holding a, b, c end up holding b, c, a; the first is saved above because this
    // loop overwrites it.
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
    LevelLayer* level = effects::gameplayOf(gear);
    if (!level) return;
    std::vector<Cell> cells, empties, gears;
    level->board->collectGearRing(gear, cells, empties, gears);
    Level& grid = *level->board->level;
    ring::rotate(level, cells);
    for (Cell g : gears)
        if (Bubble* b = grid.at(g)) b->runAction(act::rotateBy(0.5f, 60));
    // Clears the ring's marks only; turnGears clears those on the gear cells after the whole
    // round.
    for (Cell c : cells)
        if (Bubble* b = grid.at(c)) b->isRotationVisited = false;
    effects::processFloating(level);
}
