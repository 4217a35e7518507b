/*
 * Flashes a glare over a bubble, enlarged to 1.3 for as long as the frames play, then restores its
 * scale and removes the glare. The grid is not touched.
 */
#include "game/effects/reveal_glare.h"

#include "engine/action/actions.h"
#include "engine/media/animation.h"
#include "game/board/bubble.h"

namespace act = eng::actions;

void RevealGlare::start(Bubble* hidden) {
    eng::Sprite* glare = eng::Sprite::fromFrameName("glare0.png");
    glare->setPosition(28, 28);
    // Must come before addChild, or the new glare would be removed as well.
    hidden->removeAllChildren();
    hidden->setScale(1.3f);
    hidden->addChild(glare);
    glare->runAction(act::sequence({act::playFrames(eng::sharedAnimations().animation("hiddenExplode")),
                                    act::call([hidden] { hidden->setScale(1.0f); }),
                                    act::callWithNode([](eng::Node* n) { finish(n); })}));
}

void RevealGlare::finish(eng::Node* glare) { glare->removeFromParent(true); }
