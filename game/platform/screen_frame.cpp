/*
 * Derives the screen's edge, corner and centre points from the stage's visible size, with y
 * growing upwards. initialize must run before setDesignRect, which reads center.
 */
#include "game/platform/screen_frame.h"

#include "engine/stage/stage.h"

ScreenFrame visibleFrame;

void ScreenFrame::initialize() {
    const eng::Stage& stage = eng::sharedStage();
    visibleRect = {eng::Vec2{}, stage.visibleSize()};
    const float ox = visibleRect.origin.x, oy = visibleRect.origin.y;
    const float w = visibleRect.size.width, h = visibleRect.size.height;
    visibleSize = {w, h};
    visibleOrigin = {ox, oy};
    leftMid = {ox, oy + h / 2};
    rightMid = {ox + w, oy + h / 2};
    topMid = {ox + w / 2, oy + h};
    bottomMid = {ox + w / 2, oy};
    center = {ox + w / 2, oy + h / 2};
    topLeft = {ox, oy + h};
    topRight = {ox + w, oy + h};
    bottomLeft = {ox, oy};
    bottomRight = {ox + w, oy};
}

void ScreenFrame::setDesignRect(eng::Size size) {
    // A design wider than the screen starts outside it: center.x 160 and width 400 give a left
    // edge at -40.
    designRect = std::make_unique<eng::Rect>(center - eng::Vec2{size.width / 2, size.height / 2}, size);
}
