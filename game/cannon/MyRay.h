#pragma once
// The aim line: 50 pulsing dots from the cannon along the aim, bouncing once
// off the side of the play area and ending where a shot would meet the grid.

#include <vector>

#include "engine/scene/sprite.h"

class BubbleCannon;
class LevelLayer;

class MyRay {
public:
    static int totalcirclePoints;

    // Creates the dots on the gameplay layer, once, after the cannon is placed.
    void add_AimHelper(LevelLayer* layer, const BubbleCannon& cannon);
    // Shows the dots and lays them along the ray for this angle (degrees, 90 up).
    void update(LevelLayer* layer, float angle);
    void hideRay();
    void unhideRay();

    eng::Vec2 rayOrigin;
    std::vector<eng::Sprite*> aimDots;
    std::vector<eng::Vec2> aimDotPositions;
};
