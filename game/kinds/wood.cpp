// Wood: the first shot that lands beside it cracks it, the next breaks it.
// Cut loose or struck by lightning it shatters; a bomb cracks whole wood and
// breaks cracked wood.

#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/shatter.h"
#include "game/kinds/all_kinds.h"

namespace {

bool cracks(LevelLayer&, Bubble& self, Bubble&) {
    Shatter::start(&self, false);
    self.kind = kind::CrackedWood;
    self.showCrackedWood();
    return false;
}

bool breaks(LevelLayer&, Bubble& self, Bubble&) {
    Shatter::start(&self, true);
    return false;
}

void crackedByTheBlast(LevelLayer&, Bubble& self) {
    self.isPopped = true;
    Shatter::start(&self, false);
}

KindRules wood(bool cracked) {
    KindRules r = kind_rules::kDefaults;
    r.touched = cracked ? breaks : cracks;
    r.cutLoose = kind_rules::shattersLoose;
    r.blasted = cracked ? kind_rules::shatters : crackedByTheBlast;
    r.struck = kind_rules::shattersInTheRow;
    return r;
}

}  // namespace

const KindRules kWoodRules = wood(false);
const KindRules kCrackedWoodRules = wood(true);
