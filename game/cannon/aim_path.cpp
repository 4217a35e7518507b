#include "game/cannon/aim_path.h"
#include "game/board/play_constants.h"

#include <cmath>

#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/platform/screen_frame.h"

namespace {
constexpr float kDotSpacing = 50;
constexpr float kWallMargin = 28;
constexpr float kMirrorOffset = 57;
constexpr float kStopDistance = 55;
}  // namespace

AimPath traceAim(LevelLayer* layer, eng::Vec2 origin, float angleDegrees, int dotCount) {
    AimPath path;
    const float theta = angleDegrees * kRadiansPerDegree;
    const eng::Rect& design = layer->frame.designRect;
    const float minX = design.minX(), maxX = design.maxX();
    eng::Node* bubbleLayer = layer->board->bubbleLayer;
    const auto& matrix = layer->board->level->bubbleMatrix;
    path.stop = size_t(dotCount);
    for (int i = 0; i < dotCount; ++i) {
        const float d = kDotSpacing * float(i);
        eng::Vec2 p{origin.x + d * std::cos(theta), origin.y + d * std::sin(theta)};
        if (p.x < minX + kWallMargin)
            p.x = 2 * minX + kMirrorOffset - p.x;
        else if (p.x > maxX - kWallMargin)
            p.x = 2 * maxX - kMirrorOffset - p.x;
        path.dots.push_back(p);
        if (path.stop != size_t(dotCount)) continue;
        const eng::Vec2 local = bubbleLayer->toNodeSpace(layer->toWorldSpace(p));
        const eng::Vec2 cell = layer->metrics.cellAt(local);
        if (!layer->isInGrid(cell)) continue;
        const int row = int(cell.y), column = int(cell.x);
        if (matrix[size_t(row)][size_t(column)]) {
            path.stop = size_t(i);
            continue;
        }
        bool near = false;
        for (eng::Vec2 n : layer->neighbourCells(row, column)) {
            if (n.x < 0) continue;
            const Bubble* b = matrix[size_t(n.y)][size_t(n.x)];
            if (b && b->position().distance(local) < kStopDistance) near = true;
        }
        if (near)
            path.stop = size_t(i);
        else
            path.lastFreeCell = cell;
    }
    return path;
}
