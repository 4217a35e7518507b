#include "game/effects/backdrop.h"

#include "engine/scene/sprite.h"
#include "game/board/level_layer.h"
#include "game/platform/screen_frame.h"

namespace backdrop {

void add(LevelLayer* hw) {
    if (hw->childByName("bf")) return;
    eng::Sprite* black = eng::Sprite::fromFrameName("black.png");
    black->setName("bf");
    black->setScale(4);
    black->setPosition(visibleFrame.center);
    hw->addChild(black, -1);
}

void remove(LevelLayer* hw) { hw->removeChildByName("bf"); }

}  // namespace backdrop
