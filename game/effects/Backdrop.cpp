#include "game/effects/Backdrop.h"

#include "engine/scene/sprite.h"
#include "game/gameplay/HelloWorld.h"
#include "game/platform/AppVisibleGameFrame.h"

namespace backdrop {

void add(HelloWorld* hw) {
    if (hw->childByName("bf")) return;
    eng::Sprite* black = eng::Sprite::fromFrameName("black.png");
    black->setName("bf");
    black->setScale(4);
    black->setPosition(g_visibleframeRect.center);
    hw->addChild(black, -1);
}

void remove(HelloWorld* hw) { hw->removeChildByName("bf"); }

}  // namespace backdrop
