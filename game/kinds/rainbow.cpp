// A rainbow takes the colour of a shot landing beside it and fills its empty
// neighbours with that colour; a bomb bursts it.

#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/kinds/all_kinds.h"

namespace {

bool takesTheShotsColour(LevelLayer& level, Bubble& self, Bubble& shot) {
    Level& grid = *level.board->level;
    for (const std::optional<Cell>& q : level.neighbourCells(self.cell())) {
        if (!q || grid.at(*q)) continue;
        Bubble* fill = level.board->newColourBubble({shot.kind});
        fill->setCell(*q);
        fill->moveToCell(level.metrics);
        level.board->bubbleLayer->addChild(fill);
        grid.at(*q) = fill;
    }
    self.kind = shot.kind;
    self.category = shot.category;
    if (std::string image = Bubble::frameName(shot.kind, shot.category); !image.empty()) self.setSpriteFrame(image);
    return false;
}

}  // namespace

const KindRules kRainbowRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.touched = takesTheShotsColour;
    r.cutLoose = kind_rules::powerFalls;
    r.blasted = kind_rules::bursts;
    r.struck = kind_rules::powerLeavesTheRow;
    return r;
}();
