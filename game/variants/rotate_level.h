#pragma once
// The gameplay layer of level type 3: the grid hangs on a pivot bubble and
// turns after every hit; bubbles carried to the edges of the play area are
// destroyed, and the level is won when the pivot is left with no neighbour.

#include "engine/scene/layer.h"
#include "game/board/level.h"
#include "game/gameplay/level_screen.h"

class RotateLevel : public LevelScreen {
public:
    static eng::Scene* createScene(const LevelSetup& setup);
    static RotateLevel* create(const LevelSetup& setup);
    ~RotateLevel() override;

    bool init() override;
    void update(float seconds) override;
    void turnBoard(Cell hit, Bubble* shot);
    void burstAtEdges();

protected:
    explicit RotateLevel(const LevelSetup& setup);

private:
    void land(Bubble* shot, Cell hit);
    // The first anchor cell, if the level has one.
    std::optional<Cell> pivotCell() const;
};
