#include "game/effects/lazy_swell.h"

#include "engine/action/actions.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/effect_support.h"
#include "game/platform/sound_player.h"

namespace act = eng::actions;

void LazySwell::start(Bubble* lazy) {
    lazy->setSpriteFrame("zombie2.png");
    if (LevelLayer* hw = effects::gameplayOf(lazy)) effects::clearCell(hw, lazy);
    lazy->runAction(act::sequence(
        {act::scaleBy(0.2f, 1.5f), act::callWithNode([](eng::Node* n) { finish(n); }), act::removeSelf()}));
    soundPlayer.play(Sound::LazyBubbleHit);
}

void LazySwell::finish(eng::Node* lazy) {
    if (LevelLayer* hw = effects::gameplayOf(lazy)) effects::processFloating(hw);
}
