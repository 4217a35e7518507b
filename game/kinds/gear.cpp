// A gear turns the ring of its neighbours after every shot (effects/gear_turns);
// cut loose or struck by lightning, it turns no more.

#include <algorithm>

#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/effect_support.h"
#include "game/kinds/all_kinds.h"

namespace {

void stopTurning(LevelLayer& level, const Bubble& self) {
    auto& gears = level.board->level->gearCells;
    gears.erase(std::remove(gears.begin(), gears.end(), self.cell()), gears.end());
}

bool fallsStill(LevelLayer& level, Bubble& self) {
    if (kind_rules::removalUnderway(level, self)) return false;
    stopTurning(level, self);
    effects::clearCell(&level, &self);
    return true;
}

bool leavesTheRow(LevelLayer& level, Bubble& self) {
    stopTurning(level, self);
    kind_rules::leaveGrid(level, self);
    return false;
}

}  // namespace

const KindRules kGearRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.cutLoose = fallsStill;
    r.struck = leavesTheRow;
    return r;
}();
