// A row eliminator: a shot landing beside it sets it off, and so does its
// group popping; cut loose, it waits its turn among the loose eliminators.
// Its lightning clears its row (effects/row_lightning).

#include "engine/action/actions.h"
#include "engine/media/animation.h"
#include "engine/scene/sprite.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/effect_support.h"
#include "game/effects/row_lightning.h"
#include "game/kinds/all_kinds.h"

namespace act = eng::actions;

namespace {

void dress(LevelLayer&, Bubble& self) {
    eng::Sprite* spark = eng::Sprite::fromFrameName("elec0.png");
    spark->setScale(1.3f);
    spark->setPosition({self.contentSize().width / 2, self.contentSize().height / 2});
    self.addChild(spark, 1);
    spark->runAction(act::forever(act::playFrames(eng::sharedAnimations().animation("electriccloth"))));
}

bool setOff(LevelLayer& level, Bubble& self, Bubble&) {
    level.popQueue.push_back(&self);
    self.isTriggered = true;
    return false;
}

void strikes(LevelLayer&, Bubble& self) { RowLightning::start(&self); }

bool waitsToStrike(LevelLayer& level, Bubble& self) {
    if (!self.isTriggered) {
        effects::clearCell(&level, &self);
        self.isTriggered = true;
        level.looseEliminators.push_back(&self);
    } else if (!self.isPopped) {
        effects::clearCell(&level, &self);
    }
    return false;
}

}  // namespace

const KindRules kRowEliminatorRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.dress = dress;
    r.touched = setOff;
    r.popped = strikes;
    r.cutLoose = waitsToStrike;
    r.struck = kind_rules::powerLeavesTheRow;
    return r;
}();
