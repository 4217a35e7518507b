// Glass bursts when a shot passes close, which flies on; it never falls, but
// bursts when cut loose, blasted or struck by lightning.

#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/bubble_pop.h"
#include "game/effects/effect_support.h"
#include "game/kinds/all_kinds.h"

namespace {

bool letsTheShotPass(LevelLayer&, Bubble& self) {
    if (!self.isPopped) {
        self.isPopped = true;
        BubblePop::start(&self);
    }
    return true;
}

bool burstsLoose(LevelLayer& level, Bubble& self) {
    if (kind_rules::removalUnderway(level, self)) return false;
    BubblePop::start(&self);
    effects::clearCell(&level, &self);
    return false;
}

bool burstsInTheRow(LevelLayer&, Bubble& self) {
    BubblePop::start(&self);
    return false;
}

}  // namespace

const KindRules kGlassRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.shotPasses = letsTheShotPass;
    r.cutLoose = burstsLoose;
    r.blasted = kind_rules::bursts;
    r.struck = burstsInTheRow;
    return r;
}();
