/*
 * Empties the cell at once, then lets the sprite swell for 0.2 s. The floating pass comes before
 * removeSelf(), because the layer is found through the bubble's parent.
 */
#include "game/effects/LazyBubbleEffect.h"

#include "engine/action/actions.h"
#include "game/board/Bubble.h"
#include "game/board/LevelLayer.h"
#include "game/effects/EffectSupport.h"
#include "game/platform/SoundManager.h"

namespace act = eng::actions;

void LazyBubbleEffect::createEffect(Bubble* lazy) {
    lazy->setSpriteFrame("zombie2.png");
    if (LevelLayer* hw = effects::gameplayOf(lazy)) effects::clearCell(hw, lazy);
    lazy->runAction(act::sequence(
        {act::scaleBy(0.2f, 1.5f), act::callWithNode([](eng::Node* n) { onEffectEnd(n); }), act::removeSelf()}));
    g_soundManager.PlaySound(sound::LazyBubbleHit);
}

void LazyBubbleEffect::onEffectEnd(eng::Node* lazy) {
    if (LevelLayer* hw = effects::gameplayOf(lazy)) effects::processFloating(hw);
}
