// An absorber swallows a shot landing beside it in a scrolling level; its
// core turns one stage further for every shot it holds, and the third shot
// bursts it.

#include <cstdio>

#include "engine/action/actions.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/effect_support.h"
#include "game/kinds/all_kinds.h"

namespace act = eng::actions;

namespace {

// Raising this needs more core pictures: counts 1 and 2 show gabrizchild2 and gabrizchild3, and a
// count of 3 would ask for gabrizchild4.
constexpr int kShotsToBurst = 3;

void dress(LevelLayer&, Bubble& self) {
    eng::Sprite* core = eng::Sprite::fromFrameName("gabrizchild1.png");
    core->setPosition({28, 28});
    core->runAction(act::forever(act::rotateBy(0.01f, 2)));
    // The tag is how swallows finds the core again to change its picture.
    self.addChild(core, 0, kind::kAbsorberChildTag);
    eng::Sprite* glass = eng::Sprite::fromFrameName("emptybubble.png");
    glass->setPosition({28, 28});
    self.addChild(glass);
}

bool swallows(LevelLayer& level, Bubble& self, Bubble& shot) {
    if (level.board->level->type == LevelType::Rotating) return false;
    effects::clearCell(&level, &shot);
    shot.removeFromParent(true);
    // canFire and checkLevelEnd wait for this list to be empty, so a swallowed shot must not stay
    // in it.
    level.shotsInFlight.clear();
    self.swallowedShots += 1;
    if (self.swallowedShots >= kShotsToBurst) {
        eng::ParticleSystem* burst = eng::ParticleSystem::create("particle_texture.plist");
        burst->setPosition(self.position());
        level.board->bubbleLayer->addChild(burst);
        // The order matters: the absorber leaves its cell first, so bubbles held only through it
        // count as loose, and rows are trimmed last because the drop may empty some.
        effects::clearCell(&level, &self);
        self.removeFromParent();
        level.dropLooseBubbles();
        level.trimEmptyRows();
    } else if (auto* core = dynamic_cast<eng::Sprite*>(self.childByTag(kind::kAbsorberChildTag))) {
        char image[32];
        // Pictures count from 1 and dress shows the first, so one swallowed shot selects number 2.
        std::snprintf(image, sizeof image, "gabrizchild%d.png", self.swallowedShots + 1);
        core->setSpriteFrame(image);
    }
    return false;
}

}  // namespace

const KindRules kAbsorberRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.dress = dress;
    r.touched = swallows;
    r.cutLoose = kind_rules::powerFalls;
    r.struck = kind_rules::powerLeavesTheRow;
    return r;
}();
