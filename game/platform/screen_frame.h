#pragma once
// The visible screen frame in design units, and the design rectangle of the
// game's design size centred in it. Every screen places its nodes from here;
// the app reads it once at launch and hands it to the screens.

#include "engine/base/geometry.h"

namespace eng {
class Sprite;
}

class ScreenFrame {
public:
    // Reads the stage's visible rectangle and computes the points from it.
    void initialize();
    // A rectangle of this size centred on `center` becomes the design rectangle.
    void setDesignRect(eng::Size size);
    // The uniform scale at which the sprite covers the visible screen.
    float coverScale(const eng::Sprite* sprite) const;

    eng::Size visibleSize;
    eng::Vec2 visibleOrigin;
    eng::Vec2 leftMid;
    eng::Vec2 rightMid;
    eng::Vec2 topMid;
    eng::Vec2 bottomMid;
    eng::Vec2 center;
    eng::Vec2 topLeft;
    eng::Vec2 topRight;
    eng::Vec2 bottomLeft;
    eng::Vec2 bottomRight;
    eng::Rect designRect;
    eng::Rect visibleRect;
};
