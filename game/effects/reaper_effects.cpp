// The reaper: turning its outer ring, and breaking its cage.

#include <algorithm>

#include "engine/action/actions.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/effect_support.h"
#include "game/effects/gear_turn.h"
#include "game/effects/reaper_cage_break.h"
#include "game/effects/reaper_turn.h"
#include "game/effects/target_counter.h"

namespace act = eng::actions;

// Gathers the outer ring in order by walking the neighbours of each cover cell, then rotates it.
// Two temporary marks steer the walk: isRotationVisited for bubbles already dealt with,
// isReaperRing for the cover cells. Both are cleared before returning.
void ReaperTurn::start(Bubble* r) {
    LevelLayer* level = effects::gameplayOf(r);
    if (!level) return;
    const Level& grid = *level->board->level;
    std::vector<Cell> inner, outer;
    r->isRotationVisited = true;
    const NeighbourCells around = level->neighbourCells(r->cell());
    for (const std::optional<Cell>& c : around) {
        if (!c) continue;
        inner.push_back(*c);
        if (Bubble* b = grid.bubbleAt(*c)) b->isReaperRing = true;
    }
    for (size_t k = 0; k < around.size(); ++k) {
        // At the grid's edge a cover cell may be outside.
        Bubble* b = around[k] ? grid.bubbleAt(*around[k]) : nullptr;
        if (!b) continue;
        b->isRotationVisited = true;
        const NeighbourCells m = level->neighbourCells(b->cell());
        // The last cover cell adds just two of its neighbours to the list, without looking at
        // their marks.
        if (k == 5) {
            for (const std::optional<Cell>& q : {m[5], m[0]}) {
                if (!q) continue;
                outer.push_back(*q);
                if (Bubble* qb = grid.bubbleAt(*q)) qb->isRotationVisited = true;
            }
            break;
        }
        for (const std::optional<Cell>& q : m) {
            if (!q) continue;
            Bubble* qb = grid.bubbleAt(*q);
            if (!qb) {
                // An empty cell has no bubble to mark, so it is compared with the cover cells
                // instead; it joins the ring because gaps turn too.
                if (std::find(around.begin(), around.end(), q) == around.end()) outer.push_back(*q);
                continue;
            }
            if (qb->isRotationVisited) continue;
            if (qb->isReaperRing) {
                // A cover cell further right in the same row is passed over; any other unvisited
                // one ends this cell's walk.
                if (qb->row == b->row && qb->column > b->column) continue;
                break;
            }
            qb->isRotationVisited = true;
            outer.push_back(*q);
        }
    }
    ring::rotate(level, outer);
    // The marks travel with the bubbles, and the rotated bubbles still fill the same set of cells.
    for (Cell q : outer)
        if (Bubble* b = grid.bubbleAt(q)) b->isRotationVisited = false;
    for (Cell q : inner)
        if (Bubble* b = grid.bubbleAt(q)) {
            b->isReaperRing = false;
            b->isRotationVisited = false;
        }
    r->isRotationVisited = false;
}

// Shakes the connected bubbles first, while the reaper is still in the grid, then empties its cell
// and the cover cells, and settles the target and the loose bubbles last.
void ReaperCageBreak::start(Bubble* r) {
    LevelLayer* level = effects::gameplayOf(r);
    if (!level) return;
    Level& grid = *level->board->level;
    for (Bubble* m : level->findConnected(r, false, false)) {
        if (!m || m == r) continue;
        // For a bubble straight to the right, d is (-1, 0) and the move is (40, 0): away from the
        // reaper, then back by the reversed action.
        const eng::Vec2 d = (r->position() - m->position()).normalized();
        eng::Action* out = act::ease(act::moveBy(0.2f, d * -40), eng::Easing::BackInOut);
        m->runAction(act::sequence({out, out->reversed()}));
    }
    effects::clearCell(level, r);
    // Clearing the reaper's matrix entry left its own row and column alone, so its neighbours can
    // still be found.
    for (Bubble* cover : level->neighbourBubbles(r->cell())) {
        if (!cover) continue;
        effects::clearCell(level, cover);
        cover->removeFromParent(true);
    }
    r->removeFromParent(true);
    // The entry of this reaper's own cell goes: reapers can be freed in any
    // order, and a stale entry would turn or hold up a cell it no longer owns.
    auto& cells = grid.reaperCells;
    cells.erase(std::remove(cells.begin(), cells.end(), r->cell()), cells.end());
    // Counted before the check and the refresh, which both use the new value.
    level->targetCount += 1;
    effects::stopTouchesAtTarget(level);
    TargetCounter::refresh(level);
    // Runs last, so that it sees the reaper and its cover already gone.
    effects::processFloating(level);
}
