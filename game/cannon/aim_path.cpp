/*
 * Computes where the aim line's dots lie and where the line meets the grid. Each dot is placed on
 * the straight ray, mirrored at a wall if needed, then tested in the bubble layer's space until
 * one is found to stop at.
 */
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
    const Level& level = *layer->board->level;
    path.stop = size_t(dotCount);
    for (int i = 0; i < dotCount; ++i) {
        const float d = kDotSpacing * float(i);
        eng::Vec2 p{origin.x + d * std::cos(theta), origin.y + d * std::sin(theta)};
        if (p.x < minX + kWallMargin)
            p.x = 2 * minX + kMirrorOffset - p.x;
        else if (p.x > maxX - kWallMargin)
            p.x = 2 * maxX - kMirrorOffset - p.x;
        path.dots.push_back(p);
        // Dots past the stop are still placed, so the path has dotCount positions; only the grid
        // tests end.
        if (path.stop != size_t(dotCount)) continue;
        const eng::Vec2 local = bubbleLayer->toNodeSpace(layer->toWorldSpace(p));
        const Cell cell = layer->metrics.cellAt(local);
        // A dot outside the grid neither stops the line nor changes lastFreeCell.
        if (!layer->isInGrid(cell)) continue;
        if (level.bubbleAt(cell)) {
            path.stop = size_t(i);
            continue;
        }
        bool near = false;
        for (const std::optional<Cell>& n : layer->neighbourCells(cell)) {
            const Bubble* b = n ? level.bubbleAt(*n) : nullptr;
            // An empty cell also stops the line when a neighbouring bubble's centre is closer than
            // 55: 54 stops it, 55 does not.
            if (b && b->position().distance(local) < kStopDistance) near = true;
        }
        if (near)
            path.stop = size_t(i);
        else
            path.lastFreeCell = cell;
    }
    return path;
}
