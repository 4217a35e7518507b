#include "game/platform/screen_frame.h"

#include <algorithm>

#include "engine/scene/sprite.h"
#include "engine/stage/stage.h"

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
    designRect = {center - eng::Vec2{size.width / 2, size.height / 2}, size};
}

float ScreenFrame::coverScale(const eng::Sprite* sprite) const {
    const eng::Size image = sprite->contentSize();
    if (image.width <= 0 || image.height <= 0) return 1;
    return std::max(visibleSize.width / image.width, visibleSize.height / image.height);
}
