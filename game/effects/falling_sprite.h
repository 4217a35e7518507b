#pragma once
// A sprite that falls along a simple ballistic path, one step at a time:
// pieces of broken wood, stone and ice, and the bonus bubbles of a won grid.

#include <string>

#include "engine/scene/sprite.h"

class FallingSprite : public eng::Sprite {
public:
    static FallingSprite* create(const std::string& fileName);
    // Null when the frame is not loaded.
    static FallingSprite* fromFrame(const std::string& frameName);

    // Random launch of a broken piece.
    void initialize();
    // Random launch of a bonus bubble: steep, upward.
    void launchAsBonus();
    void step();

    float fallAngle = 0;
    float angleStep = 0;
    float velocityX = 0;
    float velocityY = 0;
    float fallSpeed = 0;
    int motionCount = 0;

protected:
    FallingSprite() = default;

private:
    void launch();
};
