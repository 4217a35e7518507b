/*
 * Swells a lazy bubble and removes it. Its cell is emptied at the start, but what hung from it
 * drops only after the 0.2 s swell, when finish runs.
 */
#include "game/effects/lazy_swell.h"

#include "engine/action/actions.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/effect_support.h"
#include "game/platform/sound_player.h"

namespace act = eng::actions;

void LazySwell::start(Bubble* lazy) {
    lazy->setSpriteFrame("zombie2.png");
    LevelLayer* level = effects::gameplayOf(lazy);
    if (level) effects::clearCell(level, lazy);
    // finish precedes removeSelf, as the level is found through the bubble's parent.
    lazy->runAction(act::sequence(
        {act::scaleBy(0.2f, 1.5f), act::callWithNode([](eng::Node* n) { finish(n); }), act::removeSelf()}));
    if (level) level->sounds.play(Sound::LazyBubbleHit);
}

void LazySwell::finish(eng::Node* lazy) {
    if (LevelLayer* level = effects::gameplayOf(lazy)) effects::processFloating(level);
}
