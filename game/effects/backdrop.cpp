/*
 * Puts one dark sprite behind the level and takes it away again. The level's backdropSprite is
 * both handle and flag, with no count of users: further adds do nothing, and the first remove ends
 * it.
 */
#include "game/effects/backdrop.h"

#include "engine/scene/sprite.h"
#include "game/board/level_layer.h"
#include "game/platform/screen_frame.h"

namespace backdrop {

void add(LevelLayer* level) {
    if (level->backdropSprite) return;
    eng::Sprite* black = eng::Sprite::fromFrameName("black.png");
    black->setScale(4);
    black->setPosition(level->frame.center);
    level->addChild(black, -1);
    level->backdropSprite = black;
    // Counts as a running effect until remove releases the hold.
    level->backdropHold = level->runningEffects.start(RunningEffect::Backdrop);
}

void remove(LevelLayer* level) {
    if (!level->backdropSprite) return;
    level->backdropSprite->removeFromParent();
    level->backdropSprite = nullptr;
    level->backdropHold.release();
}

}  // namespace backdrop
