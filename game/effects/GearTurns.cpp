/*
 * Turns gears in one pass and clears their marks in a second, so a mark set during the first pass
 * keeps a gear from turning again.
 */
#include "game/effects/GearTurns.h"

#include "game/board/Bubble.h"
#include "game/board/Level.h"
#include "game/effects/GearEffect.h"

void turnGears(Level& level) {
    // A turn may drop gears: walk a copy.
    const std::vector<eng::Vec2> gears = level.gearPositions;
    for (eng::Vec2 g : gears)
        if (Bubble* b = level.bubbleAt(g); b && !b->isRotationVisited) GearEffect::createRotationEffect(b);
    for (eng::Vec2 g : level.gearPositions)
        if (Bubble* b = level.bubbleAt(g)) b->isRotationVisited = false;
}
