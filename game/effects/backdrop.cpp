#include "game/effects/backdrop.h"

#include "engine/scene/sprite.h"
#include "game/board/level_layer.h"
#include "game/platform/screen_frame.h"

namespace backdrop {

void add(LevelLayer* hw) {
    if (hw->backdropSprite) return;
    eng::Sprite* black = eng::Sprite::fromFrameName("black.png");
    black->setScale(4);
    black->setPosition(hw->frame.center);
    hw->addChild(black, -1);
    hw->backdropSprite = black;
    hw->backdropHold = hw->runningEffects.start(RunningEffect::Backdrop);
}

void remove(LevelLayer* hw) {
    if (!hw->backdropSprite) return;
    hw->backdropSprite->removeFromParent();
    hw->backdropSprite = nullptr;
    hw->backdropHold.release();
}

}  // namespace backdrop
