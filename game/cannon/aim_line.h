#pragma once
// The aim line: 50 pulsing dots from the cannon along the aim, bouncing once
// off the side of the play area and ending where a shot would meet the grid.

#include <vector>

#include "engine/scene/sprite.h"

class BubbleCannon;
class LevelLayer;

class AimLine {
public:
    static int kDotCount;

    // Creates the dots on the gameplay layer, once, after the cannon is placed.
    void createDots(LevelLayer* layer, const BubbleCannon& cannon);
    // Shows the dots and lays them along the ray for this angle (degrees, 90 up).
    void update(LevelLayer* layer, float angle);
    void hide();
    void show();

    eng::Vec2 origin;
    std::vector<eng::Sprite*> dots;
    std::vector<eng::Vec2> dotPositions;
};
