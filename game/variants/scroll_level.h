#pragma once
// The gameplay layer of level types 1 and 2: the grid scrolls up so its
// lowest rows are on screen, grows at the bottom, and every landed shot is
// resolved against its special neighbours and the top row's atoms.

#include <vector>

#include "engine/scene/layer.h"
#include "game/board/level.h"
#include "game/gameplay/level_screen.h"

class ScrollLevel : public LevelScreen {
public:
    static eng::Scene* createScene(const LevelSetup& setup);
    static ScrollLevel* create(const LevelSetup& setup);
    ~ScrollLevel() override;

    bool init() override;
    void update(float seconds) override;
    // Queues the handed-on bubbles of an eliminated row to pop.
    void popEliminatedRow(std::vector<Bubble*> bubbles) override;

protected:
    explicit ScrollLevel(const LevelSetup& setup);

private:
    // Steps 2 on of a landing: snap, match, special neighbours, atoms, growth.
    void land(Bubble* shot, Cell hit);
};
