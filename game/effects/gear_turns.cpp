#include "game/effects/gear_turns.h"

#include "game/board/bubble.h"
#include "game/board/level.h"
#include "game/effects/gear_turn.h"

void turnGears(Level& level) {
    // A turn may drop gears: walk a copy.
    const std::vector<eng::Vec2> gears = level.gearCells;
    for (eng::Vec2 g : gears)
        if (Bubble* b = level.bubbleAt(g); b && !b->isRotationVisited) GearTurn::start(b);
    for (eng::Vec2 g : level.gearCells)
        if (Bubble* b = level.bubbleAt(g)) b->isRotationVisited = false;
}
