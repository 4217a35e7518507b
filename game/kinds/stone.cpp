// A stone: a shot that runs into it sounds, and it shatters when cut loose,
// blasted or struck by lightning.

#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/kinds/all_kinds.h"
#include "game/platform/sound_player.h"

namespace {

void sounds(LevelLayer& level, Bubble&) { level.sounds.play(Sound::StoneHit); }

}  // namespace

const KindRules kStoneRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.hit = sounds;
    r.cutLoose = kind_rules::shattersLoose;
    r.blasted = kind_rules::shatters;
    r.struck = kind_rules::shattersInTheRow;
    return r;
}();
