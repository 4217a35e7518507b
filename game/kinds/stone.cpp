// A stone: a shot that runs into it sounds, and it shatters when cut loose,
// blasted or struck by lightning.

#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/effect_support.h"
#include "game/effects/shatter.h"
#include "game/kinds/all_kinds.h"
#include "game/platform/sound_player.h"

namespace {

void sounds(LevelLayer& level, Bubble&) { level.sounds.play(Sound::StoneHit); }

bool shattersLoose(LevelLayer& level, Bubble& self) {
    if (kind_rules::removalUnderway(level, self)) return false;
    Shatter::start(&self, true);
    effects::clearCell(&level, &self);
    return false;
}

void shatters(LevelLayer&, Bubble& self) {
    self.isPopped = true;
    Shatter::start(&self, true);
}

bool shattersInTheRow(LevelLayer&, Bubble& self) {
    Shatter::start(&self, true);
    return false;
}

}  // namespace

const KindRules kStoneRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.hit = sounds;
    r.cutLoose = shattersLoose;
    r.blasted = shatters;
    r.struck = shattersInTheRow;
    return r;
}();
