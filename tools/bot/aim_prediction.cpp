#include "tools/bot/aim_prediction.h"

#include <algorithm>
#include <cmath>

#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_file.h"
#include "game/board/play_constants.h"
#include "game/cannon/aim_path.h"
#include "game/cannon/bubble_cannon.h"
#include "game/gameplay/level_screen.h"
#include "game/platform/screen_frame.h"

namespace bot {

namespace {

// How far the game moves a shot each frame, and the reach that stops it.
constexpr float kStep = 21;
constexpr float kReach = 50;
constexpr float kPathLength = 2450;
constexpr float kTouchDistance = 300;
// The side walls are edges 3 units thick outside the play area: a shot's
// body (a circle as wide as its bubble) touches one this close to the edge.
constexpr float kWallThickness = 3;

// The grid bubble the shot touches at `local`, as the game's contact scan
// finds it: the lowest row first, then the leftmost; glass is passed.
const Bubble* touchedBubble(LevelScreen* levelScreen, eng::Vec2 local, Cell cell, std::vector<Cell>& glass) {
    const auto& matrix = levelScreen->board->level->bubbleMatrix;
    const int rows = int(matrix.size());
    const int r0 = cell.row, c0 = cell.column;
    for (int r = std::min(rows - 1, r0 + 2); r >= std::max(0, r0 - 2); --r) {
        const auto& row = matrix[size_t(r)];
        for (int c = std::max(0, c0 - 2); c <= std::min(int(row.size()) - 1, c0 + 2); ++c) {
            const Bubble* b = row[size_t(c)];
            if (!b || b->position().distance(local) > kReach) continue;
            if (b->kind == kind::Glass) {
                const Cell g{r, c};
                if (std::find(glass.begin(), glass.end(), g) == glass.end()) glass.push_back(g);
                continue;
            }
            return b;
        }
    }
    return nullptr;
}

// The cell the shot snaps into, from where it is and what it touched.
bool snapCell(LevelScreen* levelScreen, eng::Vec2 local, Cell hitCell, Cell& out) {
    const Level& level = *levelScreen->board->level;
    Cell own = levelScreen->metrics.cellAt(local);
    if (!levelScreen->isInGrid(own)) own = levelScreen->stepBackIntoGrid(own);
    if (levelScreen->isInGrid(own) && !level.bubbleAt(own)) {
        out = own;
        return true;
    }
    const Bubble* hit = level.bubbleAt(hitCell);
    if (!hit) return false;
    const bool isLeft = local.x <= hit->position().x;
    const bool isAbove = local.y >= hit->position().y;
    std::optional<Cell> slot = levelScreen->nearestFreeCell(hitCell, isLeft, isAbove);
    if (!slot)
        for (const std::optional<Cell>& q : levelScreen->neighbourCells(hitCell))
            if (q && !level.bubbleAt(*q)) {
                slot = q;
                break;
            }
    if (!slot) return false;
    out = *slot;
    return true;
}

struct WallLines {
    float left;  // the shot touches the left wall when its centre is left of this
    float right;
};

WallLines wallLines(LevelScreen* levelScreen) {
    const eng::Rect& design = levelScreen->frame.designRect;
    const auto& mag = levelScreen->cannon->magazine;
    const float width = mag.empty() ? 0 : mag.front()->contentSize().width;
    const float reach = (width > 0 ? width / 2 : 28) - kWallThickness;
    return {design.minX() + reach, design.maxX() - reach};
}

}  // namespace

Board boardOf(LevelScreen* levelScreen) {
    const Level& level = *levelScreen->board->level;
    Board b;
    b.type = int(level.type);
    b.rows = int(level.bubbleMatrix.size());
    b.columns = level.columns;
    b.cells.assign(size_t(b.rows * b.columns), kind::Empty);
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.columns && c < int(level.bubbleMatrix[size_t(r)].size()); ++c)
            // Once the board rests, whatever is still in the grid stays there,
            // popped mark or not (a spelled bubble of a match is never removed).
            if (const Bubble* x = level.bubbleMatrix[size_t(r)][size_t(c)])
                b.set({r, c}, x->category == category::Covered ? kind::Placeholder : x->kind);
    for (Cell a : level.anchorCells) b.anchors.push_back(a);
    for (Cell a : level.reaperCells) b.anchors.push_back(a);
    if (b.type == 3 && !level.anchorCells.empty()) b.pivot = level.anchorCells.front();
    b.reaperTarget = b.type == 1 && !level.reaperCells.empty();
    b.targetLeft = level.target - levelScreen->targetCount;
    for (const eng::Sprite* atom : level.atoms) b.clearTop.push_back(atom != nullptr);
    b.clearTop.resize(size_t(b.columns), false);
    return b;
}

Landing predictLanding(LevelScreen* levelScreen, float angle) {
    Landing landing;
    landing.angle = angle;
    eng::Node* layer = levelScreen->board->bubbleLayer;
    const bool scrolling = levelScreen->board->level->type != LevelType::Rotating;
    const eng::Vec2 origin = levelScreen->cannon->position();
    const float theta = angle * kRadiansPerDegree;
    const eng::Vec2 dir{std::cos(theta), std::sin(theta)};
    const WallLines walls = wallLines(levelScreen);
    // Until the shot first meets a wall it flies along the aim line; from
    // there its own turns decide, not the line's mirror.
    bool turned = false;
    float x = origin.x, dx = dir.x * kStep;
    for (int k = 0; float(k) * kStep <= kPathLength; ++k) {
        const float s = float(k) * kStep;
        eng::Vec2 p = traceAim(levelScreen, origin + dir * s, angle, 1).dots.front();
        if (k > 0) x += dx;
        if (turned || x < walls.left || x > walls.right) {
            turned = landing.banked = true;
            p.x = x;
        } else {
            p.x = origin.x + dir.x * s;  // the line may mirror a little before the wall is met
        }
        // The wall reverses the shot after the step that brought it within reach.
        if ((x < walls.left && dx < 0) || (x > walls.right && dx > 0)) dx = -dx;
        const eng::Vec2 local = layer->toNodeSpace(levelScreen->toWorldSpace(p));
        Cell cell = levelScreen->metrics.cellAt(local);
        Cell hit;
        if (scrolling && cell.row <= 0) {
            if (!levelScreen->isInGrid(cell)) cell = levelScreen->stepBackIntoGrid(cell);
            hit = cell;
            landing.topRow = true;
        } else {
            if (scrolling && !levelScreen->isInGrid(cell)) continue;
            const Bubble* b = touchedBubble(levelScreen, local, cell, landing.glass);
            if (!b) continue;
            hit = b->cell();
        }
        landing.lands = snapCell(levelScreen, local, hit, landing.cell);
        return landing;
    }
    return landing;
}

eng::Vec2 touchPointFor(LevelScreen* levelScreen, float angle) {
    const eng::Vec2 origin = levelScreen->cannon->position();
    const float theta = angle * kRadiansPerDegree;
    return origin + eng::Vec2{std::cos(theta), std::sin(theta)} * kTouchDistance;
}

float angleOfTouch(LevelScreen* levelScreen, eng::Vec2 point) {
    return levelScreen->degreesTowards(levelScreen->cannon->position(), point);
}

}  // namespace bot
