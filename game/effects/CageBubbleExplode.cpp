/*
 * Plays the breaking of a cage beside the cage, on its parent node, so the effects outlive the
 * cage itself. The caller must still have the cage attached when it calls, and afterwards clears
 * its cell and removes it. For a bunny cage the target count moves at once, while the floating
 * pass waits until the bunny has faded.
 */
#include "game/effects/CageBubbleExplode.h"

#include "engine/action/actions.h"
#include "engine/media/animation.h"
#include "engine/scene/skeleton_node.h"
#include "game/board/Bubble.h"
#include "game/board/LevelLayer.h"
#include "game/board/MyGameScene.h"
#include "game/effects/EffectSupport.h"
#include "game/effects/LevelTargetCountEffect.h"
#include "game/platform/SoundManager.h"

namespace act = eng::actions;

void CageBubbleExplode::createExplosion(Bubble* cage) {
    eng::Node* layer = cage->parent();
    LevelLayer* hw = effects::gameplayOf(cage);
    if (!layer || !hw) return;
    eng::Sprite* blast = eng::Sprite::fromFrameName("blastcircular0.png");
    blast->setPosition(cage->position());
    layer->addChild(blast);
    blast->runAction(
        act::sequence({act::playFrames(eng::sharedAnimations().animation("blastcircular")), act::removeSelf()}));
    // Big cages and bases hold no bunny but count toward the target like
    // one; a reaper counts through its own effect.
    const bool counts =
        cage->image_Id == kind::BunnyCage || cage->image_Id == kind::BigCage || cage->image_Id == kind::Base;
    if (cage->image_Id == kind::BunnyCage) {
        cage->removeChildByName("pikaachoo");
        eng::SkeletonNode* bunny =
            eng::SkeletonNode::create("bunnyfree/chi-bunny-parts.json", "bunnyfree/chi-bunny-parts.atlas", 1);
        bunny->setAnimation(0, "free", true);
        bunny->setPosition(cage->position());
        // The bunny is a sibling of the cage, not a child, so it survives the clearing of the
        // cage's children and the cage's removal.
        layer->addChild(bunny);
        cage->removeAllChildren();
        // The pass runs after 0.2 + 0.4 + 0.5 = 1.1 s, and before removeSelf(), since it needs the
        // bunny's parent to find the layer.
        bunny->runAction(act::sequence({act::wait(0.2f), act::scaleBy(0.4f, 0.8f), act::fadeOut(0.5f),
                                        act::callWithNode([](eng::Node* n) { onEffectEnd(n); }), act::removeSelf()}));
        g_soundManager.PlaySound(sound::BunnyRescued);
        g_soundManager.PlaySound(sound::CageBlast);
    }
    if (!counts) return;
    // The bunny branch has already played this sound.
    if (cage->image_Id != kind::BunnyCage) g_soundManager.PlaySound(sound::CageBlast);
    hw->targetCount += 1;
    LevelTargetCountEffect::createEffect(hw);
    effects::stopTouchesAtTarget(hw);
}

void CageBubbleExplode::onEffectEnd(eng::Node* bunny) {
    if (LevelLayer* hw = effects::gameplayOf(bunny)) effects::processFloating(hw);
}
