// A question bubble takes the colour of a colour bubble that pops beside it.

#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/reveal_glare.h"
#include "game/kinds/all_kinds.h"

namespace {

bool takesThePoppingColour(LevelLayer& level, Bubble& self, Bubble& popping) {
    RevealGlare::start(&self);
    level.board->revealAsColour(&self, popping.kind);
    return true;
}

}  // namespace

const KindRules kQuestionRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.neighbourPopped = takesThePoppingColour;
    r.cutLoose = kind_rules::powerFalls;
    r.struck = kind_rules::powerLeavesTheRow;
    return r;
}();
