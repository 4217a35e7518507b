// A bomb explodes when a shot lands beside it, when it is cut loose (where it
// is: it keeps its cell until then), when another bomb or lightning reaches it.

#include "engine/action/actions.h"
#include "engine/media/animation.h"
#include "game/board/bubble.h"
#include "game/effects/bomb_blast.h"
#include "game/kinds/all_kinds.h"

namespace {

void dress(LevelLayer&, Bubble& self) {
    self.runAction(eng::actions::forever(eng::actions::playFrames(eng::sharedAnimations().animation("bomb"))));
}

bool touched(LevelLayer&, Bubble& self, Bubble&) {
    BombBlast::start(&self);
    return false;
}

bool explodesWhereItIs(LevelLayer&, Bubble& self) {
    BombBlast::start(&self);
    return false;
}

void explodes(LevelLayer&, Bubble& self) { BombBlast::start(&self); }

bool explodesInTheRow(LevelLayer&, Bubble& self) {
    BombBlast::start(&self);
    return false;
}

}  // namespace

const KindRules kBombRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.dress = dress;
    r.touched = touched;
    r.cutLoose = explodesWhereItIs;
    r.blasted = explodes;
    r.struck = explodesInTheRow;
    return r;
}();
