/*
 * Makes the benchmark level as JSON text and, once it runs, moves bubbles from its grid into the
 * falling bodies and the pop queue.
 */
#include "bench/falling_bubbles.h"

#include <vector>

#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level.h"
#include "game/gameplay/level_screen.h"

// Entry 0 is the cage, the rest are colours: entries 2 and 3 both get 2, entry 11 gets 1 + (5 + 1)
// % 6 = 1.
std::string bigLevel(int rows) {
    std::string a = "30";
    for (int i = 1; i < rows * 11; ++i) a += "," + std::to_string(1 + (i / 2 + i / 11) % 6);
    return "{\"leveltype\":2,\"target\":0,\"move\":99,\"a\":[" + a + "]}";
}

void stirLevel(LevelScreen* levelScreen) {
    auto& matrix = levelScreen->board->level->bubbleMatrix;
    std::vector<Bubble*> loose;
    for (int r = int(matrix.size()) - 1; r >= 0 && loose.size() < 100; --r)
        for (Bubble*& b : matrix[size_t(r)])
            if (b && b->category == 0 && loose.size() < 100) {
                loose.push_back(b);
                b = nullptr;
            }
    for (Bubble* b : loose) {
        // The position is converted while the old parent is still there to ask.
        const eng::Vec2 at = levelScreen->toNodeSpace(b->parent()->toWorldSpace(b->position()));
        // Keeps the bubble alive between its two parents.
        eng::Ref<Bubble> keep(b);
        b->removeFromParent(false);
        levelScreen->addChild(b);
        b->setPosition(at);
    }
    levelScreen->board->dropAsBodies(loose);
    for (auto& row : matrix)
        for (Bubble* b : row)
            if (b && b->category == 0 && !b->isPopped && levelScreen->popQueue.size() < 10) {
                b->isPopped = true;
                levelScreen->popQueue.push_back(b);
            }
}
