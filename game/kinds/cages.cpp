// The bunny cage, the big cage and the base: what a level of type 2 counts
// (effects/cage_break). Cut loose, a cage opens and falls; a bomb or
// lightning opens a bunny cage where it is.

#include "engine/scene/skeleton_node.h"
#include "engine/scene/sprite.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/cage_break.h"
#include "game/effects/effect_support.h"
#include "game/kinds/all_kinds.h"

namespace {

// The trapped bunny behind the cage's glass.
void dressBunnyCage(LevelLayer&, Bubble& self) {
    eng::SkeletonNode* bunny =
        eng::SkeletonNode::create("bunny-in-bubble/bubble-bunny.json", "bunny-in-bubble/bubble-bunny.atlas", 1);
    bunny->setName("pikaachoo");
    bunny->setAnimation(0, "trapped", true);
    bunny->setPosition(28, 18);
    eng::Sprite* glass = eng::Sprite::fromFrameName("emptybubble.png");
    glass->setPosition({28, 28});
    glass->setName("emptyBubble");
    self.addChild(bunny);
    bunny->setScale(0.8f);
    self.addChild(glass);
}

// The picture covers the cells to its right, as in an odd row; in an even
// row they lie to its left.
void dressBase(LevelLayer&, Bubble& self) {
    if ((self.row & 1) == 0) self.setFlippedX(true);
}

bool opensAndFalls(LevelLayer& level, Bubble& self) {
    if (kind_rules::removalUnderway(level, self)) return false;
    kind_rules::breakCage(self);
    effects::clearCell(&level, &self);
    return true;
}

void opensInTheBlast(LevelLayer& level, Bubble& self) {
    self.setSpriteFrame("blur.png");
    self.setAnchor({0.5f, 0.5f});
    self.isPopped = true;
    CageBreak::start(&self);
    level.board->dropAsBodies(&self);
    effects::clearCell(&level, &self);
}

bool opensInTheRow(LevelLayer& level, Bubble& self) {
    kind_rules::breakCage(self);
    self.isPopped = true;
    effects::clearCell(&level, &self);
    level.board->dropAsBodies(&self);
    return false;
}

}  // namespace

const KindRules kBunnyCageRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.dress = dressBunnyCage;
    r.cutLoose = opensAndFalls;
    r.blasted = opensInTheBlast;
    r.struck = opensInTheRow;
    return r;
}();

const KindRules kBigCageRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.cutLoose = opensAndFalls;
    return r;
}();

const KindRules kBaseRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.dress = dressBase;
    r.cutLoose = opensAndFalls;
    return r;
}();
