/*
 * Shows a cage breaking and moves the target on for the kinds that count. The count and counter
 * change at once, while a bunny cage's floating pass waits until the freed bunny has faded. The
 * cage itself is neither taken from its cell nor removed here; that is left to the caller, which
 * must keep it attached until start returns.
 */
#include "game/effects/cage_break.h"

#include "engine/action/actions.h"
#include "engine/media/animation.h"
#include "engine/scene/skeleton_node.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/effect_support.h"
#include "game/effects/target_counter.h"
#include "game/platform/sound_player.h"

namespace act = eng::actions;

void CageBreak::start(Bubble* cage) {
    eng::Node* layer = cage->parent();
    LevelLayer* level = effects::gameplayOf(cage);
    if (!layer || !level) return;
    eng::Sprite* blast = eng::Sprite::fromFrameName("blastcircular0.png");
    blast->setPosition(cage->position());
    layer->addChild(blast);
    blast->runAction(
        act::sequence({act::playFrames(eng::sharedAnimations().animation("blastcircular")), act::removeSelf()}));
    // Big cages and bases hold no bunny but count toward the target like
    // one; a reaper counts through its own effect.
    const bool counts = cage->kind == kind::BunnyCage || cage->kind == kind::BigCage || cage->kind == kind::Base;
    if (cage->kind == kind::BunnyCage) {
        cage->removeChildByName("pikaachoo");
        eng::SkeletonNode* bunny =
            eng::SkeletonNode::create("bunnyfree/chi-bunny-parts.json", "bunnyfree/chi-bunny-parts.atlas", 1);
        bunny->setAnimation(0, "free", true);
        bunny->setPosition(cage->position());
        // The bunny goes on the layer rather than the cage, so it outlives the cage and its
        // children.
        layer->addChild(bunny);
        cage->removeAllChildren();
        // After 0.2 + 0.4 + 0.5 = 1.1 s finish runs, ahead of removeSelf because it needs the
        // bunny's parent to find the level.
        bunny->runAction(act::sequence({act::wait(0.2f), act::scaleBy(0.4f, 0.8f), act::fadeOut(0.5f),
                                        act::callWithNode([](eng::Node* n) { finish(n); }), act::removeSelf()}));
        level->sounds.play(Sound::BunnyRescued);
        level->sounds.play(Sound::CageBlast);
    }
    if (!counts) return;
    // A bunny cage has already played this sound above.
    if (cage->kind != kind::BunnyCage) level->sounds.play(Sound::CageBlast);
    // Raised before the refresh and the target check, which both follow the new count.
    level->targetCount += 1;
    TargetCounter::refresh(level);
    effects::stopTouchesAtTarget(level);
}

void CageBreak::finish(eng::Node* bunny) {
    if (LevelLayer* level = effects::gameplayOf(bunny)) effects::processFloating(level);
}
