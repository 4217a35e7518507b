#include "game/effects/gear_turns.h"

#include "game/board/bubble.h"
#include "game/board/level.h"
#include "game/effects/gear_turn.h"

void turnGears(Level& level) {
    // A turn may drop gears: walk a copy.
    const std::vector<Cell> gears = level.gearCells;
    for (Cell g : gears)
        if (Bubble* b = level.bubbleAt(g); b && !b->isRotationVisited) GearTurn::start(b);
    for (Cell g : level.gearCells)
        if (Bubble* b = level.bubbleAt(g)) b->isRotationVisited = false;
}
