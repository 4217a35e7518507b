#include "game/screens/screen_layout.h"

#include <algorithm>

#include "game/platform/screen_frame.h"
#include "game/screens/panel_caption.h"

float coverScale(const eng::Sprite* sprite) {
    const eng::Size image = sprite->contentSize();
    if (image.width <= 0 || image.height <= 0) return 1;
    return std::max(visibleFrame.visibleSize.width / image.width, visibleFrame.visibleSize.height / image.height);
}

eng::Sprite* addBackground(eng::Node* layer, const std::string& file, int z) {
    eng::Sprite* background = eng::Sprite::fromFile(file);
    background->setScale(coverScale(background));
    layer->addChild(background, z);
    background->setPositionFraction({0.5f, 0.5f});
    return background;
}

std::string numberText(int value) { return std::to_string(value); }

void placeLevelNumber(eng::Label* number, eng::Vec2 at) {
    const float halfWidth = number->contentSize().width * number->scaleX() / 2;
    number->setPosition(std::max(at.x, panel_caption::kRight + panel_caption::kGap + halfWidth), at.y);
}
