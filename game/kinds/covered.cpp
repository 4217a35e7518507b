// A cell a big bubble covers (a cage's, a reaper's or a base's neighbours).
// Its big bubble decides what happens to it, but for one rule: a shot of a
// reaper cover's colour, landing beside it in a scrolling level, breaks the
// reaper's cage.

#include "engine/action/actions.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/effect_support.h"
#include "game/effects/reaper_cage_break.h"
#include "game/kinds/all_kinds.h"

namespace {

bool breaksTheReapersCage(LevelLayer& level, Bubble& self, Bubble& shot) {
    if (level.board->level->type == LevelType::Rotating) return false;
    // A cover counts as colour 0.
    if (shot.kind != self.kind - kind::kPerCategory * self.category) return false;
    for (Bubble* r : level.neighbourBubbles(self.cell()))
        if (r && r->kind == kind::Reaper) {
            ReaperCageBreak::start(r);
            return true;
        }
    return false;
}

bool fallsBlurred(LevelLayer& level, Bubble& self) {
    if (kind_rules::removalUnderway(level, self)) return false;
    self.setSpriteFrame("blur.png");
    self.runAction(eng::actions::tintTo(0, {82, 200, 75}));
    effects::clearCell(&level, &self);
    return true;
}

bool staysForItsBigBubble(LevelLayer&, Bubble&) { return false; }

}  // namespace

const KindRules kCoveredRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.touched = breaksTheReapersCage;
    r.cutLoose = fallsBlurred;
    r.struck = staysForItsBigBubble;
    return r;
}();
