// Slot placement: where a landing shot goes.

#include "engine/action/actions.h"
#include "engine/physics/physics_body.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/grid_neighbours.h"
#include "game/board/level_file.h"
#include "game/gameplay/level_screen.h"
#include "game/kinds/kind_rules.h"
#include "game/platform/sound_player.h"

namespace act = eng::actions;

// Tries three neighbours of the hit cell in a fixed order and returns the first that exists and is
// empty. A shot from the left and below tries directions 4, 3 and 5. If none is free the result is
// empty, and snapIntoGrid widens the search.
std::optional<Cell> LevelScreen::nearestFreeCell(Cell hit, bool isLeft, bool isAbove) {
    // Directions by the side the shot came from, then below or above.
    static const int kCandidates[2][2][3] = {
        {{5, 0, 4}, {1, 0, 2}},  // from the right: below, above
        {{4, 3, 5}, {3, 2, 1}},  // from the left: below, above
    };
    const NeighbourCells cells = neighbourCells(hit);
    for (int direction : kCandidates[isLeft][isAbove])
        if (const std::optional<Cell>& q = cells[size_t(direction)]; q && !board->level->bubbleAt(*q)) return q;
    return std::nullopt;
}

void LevelScreen::clearVisitedMarks() {
    for (auto& row : board->level->bubbleMatrix)
        for (Bubble* b : row)
            if (b) b->isVisited = false;
}

int LevelScreen::releaseScrolledRows(int emptyRows) {
    // One empty row is not counted. With rowOffset 5, three empty rows give a shift of 2 and leave
    // the offset at 3; with rowOffset 1 the shift stops at 1 and the offset at 0. With no empty
    // row m is -1: the offset grows by one and 1 is returned.
    const int m = emptyRows - 1;
    int shift = 0;
    if (m > metrics.rowOffset) {
        shift = metrics.rowOffset;
        metrics.rowOffset = 0;
    } else {
        shift = m;
        metrics.rowOffset -= m;
    }
    return shift < 0 ? -shift : shift;
}

void LevelScreen::dropShot(Bubble* shot) {
    // No free cell could take it: it leaves the grid the way loose bubbles do.
    if (shot->physicsBody()) shot->setPhysicsBody(nullptr);
    shot->isPopped = true;
    shotsInFlight.clear();
    board->dropAsBodies(std::vector<Bubble*>{shot});
}

bool LevelScreen::snapIntoGrid(Cell hitCell, Bubble* shot) {
    Level& level = *board->level;
    Bubble* hit = level.bubbleAt(hitCell);
    if (hit) rulesFor(*hit).hit(*this, *hit);

    eng::Node* layer = board->bubbleLayer;
    // The shot may hang from another node than the grid's bubbles, so its position is brought into
    // the bubble layer before a cell is worked out.
    const eng::Vec2 local = layer->toNodeSpace(shot->parent()->toWorldSpace(shot->position()));
    Cell own = metrics.cellAt(local);
    if (!isInGrid(own)) own = stepBackIntoGrid(own);

    std::optional<Cell> target;
    // The cell the shot is already over wins if it is free; otherwise the hit bubble decides.
    if (isInGrid(own) && !level.bubbleAt(own)) {
        target = own;
    } else if (hit) {
        const bool isLeft = local.x <= hit->position().x;
        const bool isAbove = local.y >= hit->position().y;
        target = nearestFreeCell(hitCell, isLeft, isAbove);
        // The three preferred cells are taken: any free neighbour will do.
        if (!target)
            for (const std::optional<Cell>& q : neighbourCells(hitCell))
                if (q && !level.bubbleAt(*q)) {
                    target = q;
                    break;
                }
    }
    if (!target) {
        dropShot(shot);
        return false;
    }

    shot->setCell(*target);
    // The cell is taken at once, while the bubble still glides into place for 0.3 s.
    level.at(*target) = shot;
    if (eng::PhysicsBody* body = shot->physicsBody()) body->setEnabled(false);
    {
        // keep holds a reference while the shot has no parent; without it the removal could free
        // the bubble before it is added again.
        eng::Ref<Bubble> keep(shot);
        shot->removeFromParent(false);
        layer->addChild(shot);
        shot->setPosition(local);
    }
    shot->runAction(act::ease(act::moveTo(0.3f, metrics.cellCentre(*target)), eng::Easing::BackOut));
    shotsInFlight.clear();
    return true;
}
