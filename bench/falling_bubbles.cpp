/*
 * Makes the level text and the load for the frame benchmarks. stirLevel empties grid cells from
 * the last row upward, hands those bubbles to the physics, then marks others still in the grid for
 * popping. It works on bubbles of category 0, and each call uses some up, so a level bears only a
 * limited number of calls.
 */
#include "bench/falling_bubbles.h"

#include <vector>

#include "game/board/Bubble.h"
#include "game/board/Level.h"
#include "game/board/MyGameScene.h"
#include "game/gameplay/HelloWorld.h"

std::string bigLevel(int rows) {
    std::string a = "30";
    // Entry 13 gets 1 + (6 + 1) % 6 = 2. i / 2 makes pairs of one colour and i / 11 shifts them
    // from row to row.
    for (int i = 1; i < rows * 11; ++i) a += "," + std::to_string(1 + (i / 2 + i / 11) % 6);
    return "{\"leveltype\":2,\"target\":0,\"move\":99,\"a\":[" + a + "]}";
}

void stirLevel(HelloWorld* hw) {
    auto& matrix = hw->gameScene->level->bubbleMatrix;
    std::vector<Bubble*> loose;
    for (int r = int(matrix.size()) - 1; r >= 0 && loose.size() < 100; --r)
        for (Bubble*& b : matrix[size_t(r)])
            if (b && b->category == 0 && loose.size() < 100) {
                loose.push_back(b);
                // b refers to the cell itself, so this empties the grid and a later call cannot
                // take the same bubble again.
                b = nullptr;
            }
    for (Bubble* b : loose) {
        // The place on screen has to be worked out while the bubble still has its old parent.
        const eng::Vec2 at = hw->toNodeSpace(b->parent()->toWorldSpace(b->position()));
        // Holds the bubble between leaving one parent and joining the next, when no parent owns
        // it.
        eng::Ref<Bubble> keep(b);
        b->removeFromParent(false);
        hw->addChild(b);
        b->setPosition(at);
    }
    hw->gameScene->convert_ToPhysicsBubbles(loose);
    for (auto& row : matrix)
        for (Bubble* b : row)
            if (b && b->category == 0 && !b->isPopped && hw->matchedBubbles_Queue.size() < 10) {
                // The mark keeps a bubble from being queued twice. The limit of ten counts those
                // still queued from an earlier call.
                b->isPopped = true;
                hw->matchedBubbles_Queue.push_back(b);
            }
}
