// A frozen bubble counts as its colour in a match, but its group thaws it
// instead of popping it; a bomb or lightning shatters the ice with it.

#include "game/board/bubble.h"
#include "game/effects/shatter.h"
#include "game/kinds/all_kinds.h"

namespace {

bool thaws(LevelLayer&, Bubble& self) {
    Shatter::start(&self, false);
    self.thawToColour();
    return false;
}

}  // namespace

const KindRules kFrozenRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.matched = thaws;
    r.blasted = kind_rules::shatters;
    r.struck = kind_rules::shattersInTheRow;
    return r;
}();
