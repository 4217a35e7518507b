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

void shatters(LevelLayer&, Bubble& self) {
    self.isPopped = true;
    Shatter::start(&self, true);
}

bool shattersInTheRow(LevelLayer&, Bubble& self) {
    Shatter::start(&self, true);
    return false;
}

}  // namespace

const KindRules kFrozenRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.matched = thaws;
    r.blasted = shatters;
    r.struck = shattersInTheRow;
    return r;
}();
