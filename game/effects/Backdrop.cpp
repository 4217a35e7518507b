/*
 * The child name "bf" is the only record that the backdrop is up: add() looks for it before
 * creating a sprite, and remove() deletes by it without counting users.
 */
#include "game/effects/Backdrop.h"

#include "engine/scene/sprite.h"
#include "game/board/LevelLayer.h"
#include "game/platform/AppVisibleGameFrame.h"

namespace backdrop {

void add(LevelLayer* hw) {
    if (hw->childByName("bf")) return;
    eng::Sprite* black = eng::Sprite::fromFrameName("black.png");
    black->setName("bf");
    black->setScale(4);
    black->setPosition(g_visibleframeRect.center);
    hw->addChild(black, -1);
}

void remove(LevelLayer* hw) { hw->removeChildByName("bf"); }

}  // namespace backdrop
