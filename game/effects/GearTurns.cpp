#include "game/effects/GearTurns.h"

#include "game/board/Bubble.h"
#include "game/board/Level.h"
#include "game/effects/GearEffect.h"

void turnGears(Level& level) {
    auto at = [&level](eng::Vec2 c) -> Bubble* {
        if (c.y < 0 || c.y >= float(level.bubbleMatrix.size())) return nullptr;
        const auto& row = level.bubbleMatrix[size_t(c.y)];
        return c.x < 0 || c.x >= float(row.size()) ? nullptr : row[size_t(c.x)];
    };
    // A turn may drop gears: walk a copy.
    const std::vector<eng::Vec2> gears = level.gearPositions;
    for (eng::Vec2 g : gears)
        if (Bubble* b = at(g); b && !b->isRotationVisited) GearEffect::createRotationEffect(b);
    for (eng::Vec2 g : level.gearPositions)
        if (Bubble* b = at(g)) b->isRotationVisited = false;
}
