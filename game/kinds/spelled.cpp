// A spelled bubble counts as its colour in a match, takes a new colour after
// every shot, and pops as the colour it shows.

#include "game/board/bubble.h"
#include "game/kinds/all_kinds.h"
#include "game/kinds/colour_pop.h"

namespace {

void popAsItsColour(LevelLayer& level, Bubble& self) {
    self.thawToColour();
    popAsColour(level, self);
}

}  // namespace

const KindRules kSpelledRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.popped = popAsItsColour;
    r.blasted = kind_rules::bursts;
    r.struck = kind_rules::leavesTheRow;
    return r;
}();
