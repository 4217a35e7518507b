// A rainbow takes the colour of a shot landing beside it and fills its empty
// neighbours with that colour; a bomb bursts it.

#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/bubble_pop.h"
#include "game/kinds/all_kinds.h"

namespace {

bool takesTheShotsColour(LevelLayer& level, Bubble& self, Bubble& shot) {
    auto& matrix = level.board->level->bubbleMatrix;
    for (eng::Vec2 q : level.neighbourCells(self.row, self.column)) {
        if (q.x < 0 || matrix[size_t(q.y)][size_t(q.x)]) continue;
        Bubble* fill = level.board->newColourBubble({shot.kind});
        fill->row = int(q.y);
        fill->column = int(q.x);
        fill->moveToCell(level.metrics);
        level.board->bubbleLayer->addChild(fill);
        matrix[size_t(q.y)][size_t(q.x)] = fill;
    }
    self.kind = shot.kind;
    self.category = shot.category;
    if (std::string image = Bubble::frameName(shot.kind, shot.category); !image.empty()) self.setSpriteFrame(image);
    return false;
}

void bursts(LevelLayer&, Bubble& self) {
    self.isPopped = true;
    BubblePop::start(&self);
}

}  // namespace

const KindRules kRainbowRules = [] {
    KindRules r = kind_rules::kDefaults;
    r.touched = takesTheShotsColour;
    r.cutLoose = kind_rules::powerFalls;
    r.blasted = bursts;
    r.struck = kind_rules::powerLeavesTheRow;
    return r;
}();
