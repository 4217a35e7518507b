// A hidden bubble turns into a colour on the board when a shot lands beside
// it, when a colour bubble beside it pops, or when it is cut loose; a bomb or
// lightning takes it away unseen.

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/effect_support.h"
#include "game/effects/reveal_glare.h"
#include "game/kinds/all_kinds.h"

namespace act = eng::actions;

namespace {

// A swirl turns behind it at its own pace.
void dress(LevelLayer&, Bubble& self) {
    const float u = eng::randomUnit();
    const int k = eng::randomInt(5, 20);
    eng::Sprite* swirl = eng::Sprite::fromFrameName("back.png");
    swirl->setPosition({28, 28});
    swirl->runAction(act::forever(act::rotateBy(0.2f + 0.8f * u, float(k))));
    self.addChild(swirl, self.localZOrder() - 1);
}

void reveal(LevelLayer& level, Bubble& self) {
    RevealGlare::start(&self);
    level.board->revealAsColour(&self);
}

bool revealedByTheShot(LevelLayer& level, Bubble& self, Bubble&) {
    reveal(level, self);
    return false;
}

bool revealedByThePop(LevelLayer& level, Bubble& self, Bubble&) {
    reveal(level, self);
    return true;
}

bool revealedAndFalls(LevelLayer& level, Bubble& self) {
    if (kind_rules::removalUnderway(level, self)) return false;
    reveal(level, self);
    effects::clearCell(&level, &self);
    return true;
}

void goesUnseen(LevelLayer& level, Bubble& self) { kind_rules::leaveGrid(level, self); }

}  // namespace

const KindRules kHiddenRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.dress = dress;
    r.touched = revealedByTheShot;
    r.neighbourPopped = revealedByThePop;
    r.cutLoose = revealedAndFalls;
    r.blasted = goesUnseen;
    r.struck = kind_rules::leavesTheRow;
    return r;
}();
