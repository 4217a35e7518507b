// A plain colour bubble: it pops with its matching group, bursts when a bomb
// or a burst reaches it, and falls when cut loose.

#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/bubble_pop.h"
#include "game/kinds/all_kinds.h"
#include "game/kinds/colour_pop.h"

void popAsColour(LevelLayer& level, Bubble& self) {
    // The first neighbour that reacts to a colour popping beside it is the only one.
    for (Bubble* n : level.neighbourBubbles(self.cell()))
        if (n && rulesFor(*n).neighbourPopped(level, *n, self)) break;
    BubblePop::start(&self);
}

namespace {

// A bubble of its row that has popped already waits for its burst.
bool handedOnUnlessPopped(LevelLayer&, Bubble& self) { return !self.isPopped; }

}  // namespace

const KindRules kColourRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.popped = popAsColour;
    r.blasted = kind_rules::bursts;
    r.struck = handedOnUnlessPopped;
    return r;
}();
