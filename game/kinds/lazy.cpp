// A lazy bubble turns the shot that lands beside it lazy; five or more lazy
// bubbles together swell away. A bomb or lightning makes it swell away too.

#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/lazy_swell.h"
#include "game/kinds/all_kinds.h"
#include "game/platform/sound_player.h"

namespace {

void dress(LevelLayer&, Bubble& self) { self.playLazyLook(); }

bool turnsTheShotLazy(LevelLayer& level, Bubble&, Bubble& shot) {
    shot.category = category::Obstacle;
    shot.kind = kind::Lazy;
    shot.playLazyLook();
    level.sounds.play(Sound::LazyBubbleHit);
    const std::vector<Bubble*> lazy = level.findConnected(&shot, true, true);
    if (lazy.size() >= 5)
        for (Bubble* z : lazy) LazySwell::start(z);
    return false;
}

void swells(LevelLayer&, Bubble& self) {
    self.isPopped = true;
    LazySwell::start(&self);
}

bool swellsInTheRow(LevelLayer&, Bubble& self) {
    LazySwell::start(&self);
    return false;
}

}  // namespace

const KindRules kLazyRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.dress = dress;
    r.touched = turnsTheShotLazy;
    r.blasted = swells;
    r.struck = swellsInTheRow;
    return r;
}();
