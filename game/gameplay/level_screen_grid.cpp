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

eng::Vec2 LevelScreen::nearestFreeCell(int row, int column, bool isLeft, bool isAbove) {
    static const int kCandidates[2][2][3] = {
        {{5, 0, 4}, {1, 0, 2}},  // from the right: below, above
        {{4, 3, 5}, {3, 2, 1}},  // from the left: below, above
    };
    const std::vector<eng::Vec2> cells = neighbourCells(row, column);
    const auto& matrix = board->level->bubbleMatrix;
    for (int direction : kCandidates[isLeft][isAbove]) {
        const eng::Vec2 q = cells[size_t(direction)];
        if (q.x != -1 && !matrix[size_t(q.y)][size_t(q.x)]) return q;
    }
    return {-1, -1};
}

void LevelScreen::clearVisitedMarks() {
    for (auto& row : board->level->bubbleMatrix)
        for (Bubble* b : row)
            if (b) b->isVisited = false;
}

int LevelScreen::releaseScrolledRows(int emptyRows) {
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

bool LevelScreen::snapIntoGrid(eng::Vec2* hitCell, Bubble* shot) {
    auto& matrix = board->level->bubbleMatrix;
    const int hitRow = int(hitCell->y), hitColumn = int(hitCell->x);
    Bubble* hit = board->level->isInside(hitRow, hitColumn) ? matrix[size_t(hitRow)][size_t(hitColumn)] : nullptr;
    if (hit) rulesFor(*hit).hit(*this, *hit);

    eng::Node* layer = board->bubbleLayer;
    const eng::Vec2 local = layer->toNodeSpace(shot->parent()->toWorldSpace(shot->position()));
    eng::Vec2 own = metrics.cellAt(local);
    if (!isInGrid(own)) own = stepBackIntoGrid(own);

    eng::Vec2 target{-1, -1};
    if (isInGrid(own) && !matrix[size_t(own.y)][size_t(own.x)]) {
        target = own;
    } else if (hit) {
        const bool isLeft = local.x <= hit->position().x;
        const bool isAbove = local.y >= hit->position().y;
        target = nearestFreeCell(hitRow, hitColumn, isLeft, isAbove);
        // The three preferred cells are taken: any free neighbour will do.
        if (target.x < 0)
            for (eng::Vec2 q : neighbourCells(hitRow, hitColumn))
                if (q.x >= 0 && !matrix[size_t(q.y)][size_t(q.x)]) {
                    target = q;
                    break;
                }
    }
    if (target.x < 0) {
        dropShot(shot);
        return false;
    }

    shot->setCell(target);
    matrix[size_t(target.y)][size_t(target.x)] = shot;
    if (eng::PhysicsBody* body = shot->physicsBody()) body->setEnabled(false);
    {
        eng::Ref<Bubble> keep(shot);
        shot->removeFromParent(false);
        layer->addChild(shot);
        shot->setPosition(local);
    }
    shot->runAction(act::ease(act::moveTo(0.3f, metrics.cellCentre(target)), eng::Easing::BackOut));
    shotsInFlight.clear();
    return true;
}
