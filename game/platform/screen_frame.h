#pragma once
// The visible screen frame in design units, and the design rectangle of the
// game's design size centred in it. Every screen places its nodes from here.

#include <memory>

#include "engine/base/geometry.h"

class ScreenFrame {
public:
    // Reads the stage's visible rectangle and computes the points from it.
    void initialize();
    // A rectangle of this size centred on `center` becomes the design rectangle.
    void setDesignRect(eng::Size size);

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
    std::unique_ptr<eng::Rect> designRect;
    eng::Rect visibleRect;
};

extern ScreenFrame visibleFrame;
