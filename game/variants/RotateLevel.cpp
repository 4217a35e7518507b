/*
 * Runs a level whose bubble layer turns around a pivot cell. Each frame update looks for a flying
 * shot that has met a bubble and lets land settle it: the grid grows if needed, the layer starts
 * turning, and the shot is snapped in, matched and tried on its neighbours. The base class update
 * follows in every frame. Apart from this, a timer destroys bubbles that the turning has carried
 * to an edge and then deals with those left floating.
 */
#include "game/variants/RotateLevel.h"

#include <cmath>

#include "engine/action/actions.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/particle_system.h"
#include "game/board/Bubble.h"
#include "game/board/GridNeighbours.h"
#include "game/board/MyGameScene.h"
#include "game/effects/GearTurns.h"
#include "game/platform/AppVisibleGameFrame.h"

namespace act = eng::actions;

eng::Scene* RotateLevel::createScene(Level::GAMETYPE type, int levelNumber) {
    eng::Scene* scene = eng::PhysicsScene::create({0, -700});
    if (RotateLevel* layer = create(levelNumber, type)) scene->addChild(layer);
    return scene;
}

RotateLevel* RotateLevel::create(int levelNumber, Level::GAMETYPE type) {
    auto* layer = new RotateLevel(levelNumber, type);
    // A layer whose init fails is deleted here and null is returned, so createScene then gives
    // back a scene without it.
    if (layer->init()) return layer;
    delete layer;
    return nullptr;
}

RotateLevel::RotateLevel(int number, Level::GAMETYPE type) : HelloWorld(number) {
    // These are statics shared by all bubbles, so they are set before the game scene is built.
    // They outlive this layer until other code sets them, as ScrollLevel does with column_offset.
    Bubble::rotateRowoffset = 3;
    Bubble::column_offset = 3;
    Bubble::column_rightoffset = 1;
    gameScene = std::make_unique<MyGameScene>(this, number, type);
    MyGameScene::set_Rowoffset();
    gameScene->add_Images_For_Bubbles();
    const eng::Vec2 pivot = pivotCell();
    if (pivot.x >= 0) gameScene->setLayer_AnchorPoint(pivot);
}

RotateLevel::~RotateLevel() = default;

eng::Vec2 RotateLevel::pivotCell() const {
    const Level& level = *gameScene->level;
    if (level.anchorPositions.empty()) return {-1, -1};
    return level.anchorPositions.front();
}

bool RotateLevel::init() {
    if (!HelloWorld::init()) return false;
    callEvery([this](float dt) { chkWallCollision(dt); }, 0.2f, "chkWallCollision");
    scheduleLooseRowEliminators();
    return true;
}

void RotateLevel::update(float seconds) {
    for (size_t i = 0; i < shootingBubbles.size(); ++i) {
        Bubble* s = shootingBubbles[i];
        // The shot and the turning grid have different parents. Going through world space gives
        // the shot's place in the layer's own, turned coordinates, which the cell lookup needs.
        const eng::Vec2 p = gameScene->bubbleLayer->toNodeSpace(s->parent()->toWorldSpace(s->position()));
        eng::Vec2 hit = chk_Bubblescollision(s, Bubble::getPosition_InGrid(p, gameScene->bubbleLayer));
        if (hit.x < 0) continue;
        land(s, hit);
        // At most one shot lands in a frame, and the loop does not touch the list again after land
        // has run.
        break;
    }
    HelloWorld::update(seconds);
}

void RotateLevel::land(Bubble* s, eng::Vec2 hit) {
    Level& level = *gameScene->level;
    if (!islast_RowEmpty()) {
        // Each added row lowers ROW_GAP by 1, which also lowers the bottom edge tested in
        // chkWallCollision by 50.
        Bubble::ROW_GAP -= 1;
        gameScene->setGrid_Dimensions();
        level.addRow(1);
    }
    // Comes before the snap because it needs the shot where it struck and hit still naming the
    // struck cell; setPosition_InGrid gets hit by pointer and places the shot.
    rotate_Layer(&hit, s);
    if (!setPosition_InGrid(&hit, s)) return;
    queueMatchingGroup(s);
    addEffect_NeighbourBubbles(s);
    for (Bubble* b : matchedBubbles_Queue) b->isPopped = true;
    gameScene->spelled();
    checkBubbleCannonMag();
    if (!s->isPopped) actOnNeighbours(s);
    turnGears(level);
}

// Absorbers and covered cells do nothing in this variant.
void RotateLevel::actOnNeighbours(Bubble* s) {
    for (Bubble* n : neighbour_BubblesList(s->row, s->column))
        if (n) touchSpecialNeighbour(n, s);
}

void RotateLevel::rotate_Layer(eng::Vec2* hit, Bubble* s) {
    const auto& matrix = gameScene->level->bubbleMatrix;
    const eng::Vec2 pivot = pivotCell();
    // A cell is carried as x = column and y = row. Without a pivot, or with the struck cell
    // outside the grid or empty, the layer does not turn.
    if (pivot.x < 0 || !grid::isInside(int(hit->y), int(hit->x))) return;
    const Bubble* centre = matrix[size_t(pivot.y)][size_t(pivot.x)];
    const Bubble* struck = matrix[size_t(hit->y)][size_t(hit->x)];
    if (!centre || !struck) return;
    const eng::Vec2 S = s->parent()->toWorldSpace(s->position());
    const eng::Vec2 P = struck->parent()->toWorldSpace(struck->position());
    const eng::Vec2 A = centre->parent()->toWorldSpace(centre->position());
    shootDirection = shootDirection.normalized();
    // This is the sideways share of the shot's direction, so a nearly vertical shot hardly turns
    // the layer, and one that lands far from the pivot turns it more.
    const float c = std::cos(std::atan2(shootDirection.y, shootDirection.x));
    const float w = c * A.distance(S);
    // The sign depends on the side of the struck bubble the shot is on and on whether it is above
    // or below the pivot. As w has the sign of c, the last branch never gives a negative angle.
    float angle;
    if (S.x <= P.x && c > 0 && S.y >= A.y)
        angle = -w;
    else if (S.x < P.x)
        angle = w;
    else if (S.y < A.y)
        angle = w;
    else
        angle = c < 0 ? -w : w;
    // With c = 0.5 and a distance of 200, w is 100; a shot from the left, above the pivot, gives
    // -100 and so a turn of +50 degrees over two seconds.
    gameScene->bubbleLayer->runAction(act::ease(act::rotateBy(2, -0.5f * angle), eng::Easing::QuadOut));
}

void RotateLevel::chkWallCollision(float) {
    const AppVisibleGameFrame& f = g_visibleframeRect;
    const float ox = f.visibleOrigin.x, oy = f.visibleOrigin.y, H = f.visibleSize.height;
    const float X = f.designRect->origin.x + f.designRect->size.width;
    auto& matrix = gameScene->level->bubbleMatrix;
    for (int r = int(matrix.size()) - 1; r >= 0; --r) {
        for (size_t c = 0; c < matrix[size_t(r)].size(); ++c) {
            // A reference to the cell itself, so that setting b to null below empties the grid and
            // not just a copy.
            Bubble*& b = matrix[size_t(r)][c];
            if (!b || b->isPopped) continue;
            const eng::Vec2 w = b->parent()->toWorldSpace(b->position());
            // Each edge is a band: with ox = 0 and X = 768, a centre at x from 738 to 798 touches
            // the right edge.
            const bool touches = std::fabs(w.x - ox) <= 30 || std::fabs(w.x - (ox + X)) <= 30 ||
                                 std::fabs(w.y - (oy + H - 100)) <= 30 ||
                                 std::fabs(w.y - (oy + 50 * float(Bubble::ROW_GAP))) <= 40;
            if (!touches) continue;
            eng::ParticleSystem* burst = eng::ParticleSystem::create("particle_texture.plist");
            burst->setPosition(b->position());
            gameScene->bubbleLayer->addChild(burst);
            b->removeFromParent();
            b = nullptr;
        }
    }
    // Runs once after the whole sweep, when all touching bubbles have left the grid, since their
    // removal may cut others loose.
    findAndProcessFloatingBubbles(0);
}
