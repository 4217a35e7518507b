#pragma once
// The gameplay layer of level type 3: the grid hangs on a pivot bubble and
// turns after every hit; bubbles carried to the edges of the play area are
// destroyed, and the level is won when the pivot is left with no neighbour.

#include "engine/scene/layer.h"
#include "game/board/Level.h"
#include "game/gameplay/HelloWorld.h"

class RotateLevel : public HelloWorld {
public:
    static eng::Scene* createScene(Level::GAMETYPE type, int levelNumber);
    static RotateLevel* create(int levelNumber, Level::GAMETYPE type);
    ~RotateLevel() override;

    bool init() override;
    void update(float seconds) override;
    void rotate_Layer(eng::Vec2* hit, Bubble* shot);
    void chkWallCollision(float);

protected:
    RotateLevel(int levelNumber, Level::GAMETYPE type);

private:
    void land(Bubble* shot, eng::Vec2 hit);
    void actOnNeighbours(Bubble* shot);
    // The first anchor cell, or (-1, -1) when the level has none.
    eng::Vec2 pivotCell() const;
};
