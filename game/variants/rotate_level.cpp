/*
 * Runs a level whose bubble layer swings about a pivot cell. On each frame update looks for a shot
 * touching a bubble; land then adds a row if needed, starts the turn, snaps the shot into the grid
 * and settles matches and neighbours. Separately, a timer runs burstAtEdges, which clears bubbles
 * that have come to the borders. Both paths change the board's grid and share metrics.rowGap,
 * which land lowers and burstAtEdges uses to place the lower border.
 */
#include "game/variants/rotate_level.h"
#include "game/board/play_constants.h"

#include <cmath>

#include "engine/action/actions.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/particle_system.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/grid_neighbours.h"
#include "game/effects/gear_turns.h"
#include "game/platform/screen_frame.h"

namespace act = eng::actions;

eng::Scene* RotateLevel::createScene(const LevelSetup& setup) {
    eng::Scene* scene = eng::PhysicsScene::create(kGravity);
    if (RotateLevel* layer = create(setup)) scene->addChild(layer);
    return scene;
}

RotateLevel* RotateLevel::create(const LevelSetup& setup) {
    auto* layer = new RotateLevel(setup);
    if (layer->init()) return layer;
    delete layer;
    return nullptr;
}

RotateLevel::RotateLevel(const LevelSetup& setup) : LevelScreen(setup) {
    // The grid is wider than the play area and hangs lower, about its pivot.
    metrics.rotateRowOffset = 3;
    metrics.columnOffset = 3;
    metrics.rightColumnOffset = 1;
    // The offsets go in first because BoardGrid is handed this screen while it is built. pivotCell
    // reads the board's level, so it can be asked only once the board exists.
    board = std::make_unique<BoardGrid>(this, setup.file);
    board->scrollToLowestRows();
    board->showBubbles();
    if (const std::optional<Cell> pivot = pivotCell()) board->pivotAbout(*pivot);
}

RotateLevel::~RotateLevel() = default;

std::optional<Cell> RotateLevel::pivotCell() const {
    const Level& level = *board->level;
    if (level.anchorCells.empty()) return std::nullopt;
    return level.anchorCells.front();
}

bool RotateLevel::init() {
    if (!LevelScreen::init()) return false;
    callEvery([this](float) { burstAtEdges(); }, 0.2f, "edgeBursts");
    scheduleLooseRowEliminators();
    return true;
}

void RotateLevel::update(float seconds) {
    for (size_t i = 0; i < shotsInFlight.size(); ++i) {
        Bubble* s = shotsInFlight[i];
        const std::optional<Cell> hit = touchedCell(s);
        if (!hit) continue;
        land(s, *hit);
        // One landing a frame: land changes shotsInFlight, so the loop must not go on over it.
        break;
    }
    LevelScreen::update(seconds);
}

void RotateLevel::land(Bubble* s, Cell hit) {
    Level& level = *board->level;
    // A row is added when the last one is in use. Lowering rowGap by one also moves the lower
    // border in burstAtEdges down by one kRowHeight.
    if (!isLastRowEmpty()) {
        metrics.rowGap -= 1;
        board->fitToScreen();
        level.addRow(1);
    }
    // The turn is worked out before the snap, while the shot is still where it struck. If
    // snapIntoGrid then refuses the shot, the turn has already been started.
    turnBoard(hit, s);
    if (!snapIntoGrid(hit, s)) return;
    queueMatchingGroup(s);
    nudgeNeighbours(s);
    for (Bubble* b : popQueue) b->isPopped = true;
    board->recolourSpelled();
    recolourMagazine();
    if (!s->isPopped) touchNeighbours(s);
    turnGears(level);
}

void RotateLevel::turnBoard(Cell hit, Bubble* s) {
    Level& level = *board->level;
    const std::optional<Cell> pivot = pivotCell();
    if (!pivot || !level.isInside(hit)) return;
    const Bubble* centre = level.at(*pivot);
    const Bubble* struck = level.at(hit);
    if (!centre || !struck) return;
    const eng::Vec2 shotAt = s->parent()->toWorldSpace(s->position());
    const eng::Vec2 struckAt = struck->parent()->toWorldSpace(struck->position());
    const eng::Vec2 pivotAt = centre->parent()->toWorldSpace(centre->position());
    shootDirection = shootDirection.normalized();
    // c is the sideways part of the shot's unit direction, so a shot straight up hardly turns the
    // board. For direction (0.6, 0.8) and a shot 200 from the pivot, w is 120; left of the struck
    // bubble and above the pivot, angle is -120 and rotateBy gets 60.
    const float c = std::cos(std::atan2(shootDirection.y, shootDirection.x));
    const float w = c * pivotAt.distance(shotAt);
    // In the last branch angle cannot be negative, because w has the sign of c.
    float angle;
    if (shotAt.x <= struckAt.x && c > 0 && shotAt.y >= pivotAt.y)
        angle = -w;
    else if (shotAt.x < struckAt.x)
        angle = w;
    else if (shotAt.y < pivotAt.y)
        angle = w;
    else
        angle = c < 0 ? -w : w;
    board->bubbleLayer->runAction(act::ease(act::rotateBy(2, -0.5f * angle), eng::Easing::QuadOut));
}

void RotateLevel::burstAtEdges() {
    const ScreenFrame& f = frame;
    const float ox = f.visibleOrigin.x, oy = f.visibleOrigin.y, height = f.visibleSize.height;
    const float right = f.designRect.origin.x + f.designRect.size.width;
    Level& level = *board->level;
    for (int r = level.rows() - 1; r >= 0; --r) {
        for (int c = 0; c < level.columns; ++c) {
            // A reference, so that setting b to null below empties the grid's own slot and leaves
            // no pointer to the removed bubble.
            Bubble*& b = level.at({r, c});
            if (!b || b->isPopped) continue;
            const eng::Vec2 w = b->parent()->toWorldSpace(b->position());
            // The sides, the top wall and the line the cannon guards.
            const bool touches = std::fabs(w.x - ox) <= 30 || std::fabs(w.x - (ox + right)) <= 30 ||
                                 std::fabs(w.y - (oy + height - kTopMargin)) <= 30 ||
                                 std::fabs(w.y - (oy + kRowHeight * float(metrics.rowGap))) <= 40;
            if (!touches) continue;
            eng::ParticleSystem* burst = eng::ParticleSystem::create("particle_texture.plist");
            burst->setPosition(b->position());
            board->bubbleLayer->addChild(burst);
            b->removeFromParent();
            b = nullptr;
        }
    }
    // Left until the scan is over, since dropping bubbles inside it would alter the grid being
    // walked.
    dropLooseBubbles();
}
