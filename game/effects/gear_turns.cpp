/*
 * Starts each gear still unmarked when its turn comes; marks stop a second turn, and the last loop
 * clears them for the next shot.
 */
#include "game/effects/gear_turns.h"

#include "game/board/bubble.h"
#include "game/board/level.h"
#include "game/effects/gear_turn.h"

void turnGears(Level& grid) {
    // A turn may drop gears: walk a copy.
    const std::vector<Cell> gears = grid.gearCells;
    for (Cell g : gears)
        if (Bubble* b = grid.bubbleAt(g); b && !b->isRotationVisited) GearTurn::start(b);
    for (Cell g : grid.gearCells)
        if (Bubble* b = grid.bubbleAt(g)) b->isRotationVisited = false;
}
