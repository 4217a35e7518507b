// Slot placement: where a landing shot goes.

#include "engine/action/actions.h"
#include "engine/physics/physics_body.h"
#include "game/board/Bubble.h"
#include "game/board/GridNeighbours.h"
#include "game/board/LevelReadFromJson.h"
#include "game/board/MyGameScene.h"
#include "game/gameplay/HelloWorld.h"
#include "game/platform/SoundManager.h"

namespace act = eng::actions;

// Settles a landing shot into one cell of bubbleMatrix, or lets it fall. setPosition_InGrid first
// tries the cell under the shot, then asks find_NearestSlot for an empty cell on the side of the
// hit bubble from which the shot came, then takes any free neighbour, and hands the shot to
// dropShot if none of these gives a cell. Cells travel as x = column and y = row, and {-1, -1}
// means no cell.
eng::Vec2 HelloWorld::find_NearestSlot(int row, int column, bool isLeft, bool isAbove) {
    static const int kCandidates[2][2][3] = {
        {{5, 0, 4}, {1, 0, 2}},  // from the right: below, above
        {{4, 3, 5}, {3, 2, 1}},  // from the left: below, above
    };
    const std::vector<eng::Vec2> cells = neighbour_BubblesPositionList(row, column);
    const auto& matrix = gameScene->level->bubbleMatrix;
    for (int direction : kCandidates[isLeft][isAbove]) {
        const eng::Vec2 q = cells[size_t(direction)];
        if (q.x != -1 && !matrix[size_t(q.y)][size_t(q.x)]) return q;
    }
    return {-1, -1};
}

void HelloWorld::reset_Bubbles() {
    for (auto& row : gameScene->level->bubbleMatrix)
        for (Bubble* b : row)
            if (b) b->isVisited = false;
}

// Uses up rowOffset while leaving one empty row at the bottom. With rowOffset 3, six empty rows
// give m = 5, so the shift is 3 and rowOffset becomes 0; three empty rows give m = 2, a shift of 2
// and rowOffset 1. Because it changes rowOffset, call it once per removal.
int HelloWorld::getShift_rowOffset(int emptyRows) {
    const int m = emptyRows - 1;
    int shift = 0;
    if (m > Bubble::rowOffset) {
        shift = Bubble::rowOffset;
        Bubble::rowOffset = 0;
    } else {
        shift = m;
        Bubble::rowOffset -= m;
    }
    return shift < 0 ? -shift : shift;
}

void HelloWorld::dropShot(Bubble* shot) {
    // No free cell could take it: it leaves the grid the way loose bubbles do.
    if (shot->physicsBody()) shot->setPhysicsBody(nullptr);
    shot->isPopped = true;
    // canFire and the end check both wait for this list to be empty.
    shootingBubbles.clear();
    gameScene->convert_ToPhysicsBubbles(std::vector<Bubble*>{shot});
}

bool HelloWorld::setPosition_InGrid(eng::Vec2* hitCell, Bubble* shot) {
    auto& matrix = gameScene->level->bubbleMatrix;
    const int hitRow = int(hitCell->y), hitColumn = int(hitCell->x);
    Bubble* hit = grid::isInside(hitRow, hitColumn) ? matrix[size_t(hitRow)][size_t(hitColumn)] : nullptr;
    if (hit && hit->image_Id == kind::Stone) g_soundManager.PlaySound(sound::StoneHit);

    eng::Node* layer = gameScene->bubbleLayer;
    const eng::Vec2 local = layer->toNodeSpace(shot->parent()->toWorldSpace(shot->position()));
    eng::Vec2 own = Bubble::getPosition_InGrid(local, layer);
    if (!check_IsvalidPosition(own)) own = correct_If_Invalid_Position(own);

    eng::Vec2 target{-1, -1};
    if (check_IsvalidPosition(own) && !matrix[size_t(own.y)][size_t(own.x)]) {
        target = own;
    } else if (hit) {
        const bool isLeft = local.x <= hit->position().x;
        const bool isAbove = local.y >= hit->position().y;
        target = find_NearestSlot(hitRow, hitColumn, isLeft, isAbove);
        // The three preferred cells are taken: any free neighbour will do.
        if (target.x < 0)
            for (eng::Vec2 q : neighbour_BubblesPositionList(hitRow, hitColumn))
                if (q.x >= 0 && !matrix[size_t(q.y)][size_t(q.x)]) {
                    target = q;
                    break;
                }
    }
    if (target.x < 0) {
        dropShot(shot);
        return false;
    }

    shot->reset_gridPosition(target);
    matrix[size_t(target.y)][size_t(target.x)] = shot;
    if (eng::PhysicsBody* body = shot->physicsBody()) body->setEnabled(false);
    {
        // Leaving the old parent may release the last other reference, so keep holds the shot
        // until the new parent has it.
        eng::Ref<Bubble> keep(shot);
        shot->removeFromParent(false);
        layer->addChild(shot);
        // local was measured in the layer's space before the change of parent, so the shot does
        // not jump.
        shot->setPosition(local);
    }
    // The matrix already holds the shot in its cell; only the picture still has to travel to the
    // cell's centre.
    shot->runAction(act::ease(act::moveTo(0.3f, Bubble::calculate_Spritepos(target)), eng::Easing::BackOut));
    shootingBubbles.clear();
    return true;
}
