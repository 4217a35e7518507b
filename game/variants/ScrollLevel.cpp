/*
 * Runs a level whose grid scrolls up as it grows at the bottom. Each frame update turns a shot's
 * position into a cell and, once it reaches the top or meets a bubble, lets land settle it.
 * Landing matches first, then tries special neighbours, the top row's sprites and the reaper, and
 * adds a row last, so the growth sees the grid after the shot's effects. The matrix, the queue of
 * matched bubbles and the list of flying shots are shared with the base class, whose update ends
 * every frame.
 */
#include "game/variants/ScrollLevel.h"

#include <cstdio>

#include "engine/base/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/skeleton_node.h"
#include "game/board/Bubble.h"
#include "game/board/MyGameScene.h"
#include "game/effects/EffectSupport.h"
#include "game/effects/GearTurns.h"
#include "game/effects/LevelTargetCountEffect.h"
#include "game/effects/ReaperCageExplode.h"
#include "game/effects/ReaperRotateEffect.h"
#include "game/platform/AppVisibleGameFrame.h"

eng::Scene* ScrollLevel::createScene(Level::GAMETYPE type, int levelNumber) {
    eng::Scene* scene = eng::PhysicsScene::create({0, -700});
    if (ScrollLevel* layer = create(levelNumber, type)) {
        layer->setName("scrollLayer");
        scene->addChild(layer);
    }
    return scene;
}

ScrollLevel* ScrollLevel::create(int levelNumber, Level::GAMETYPE type) {
    auto* layer = new ScrollLevel(levelNumber, type);
    if (layer->init()) return layer;
    delete layer;
    return nullptr;
}

ScrollLevel::ScrollLevel(int number, Level::GAMETYPE type) : HelloWorld(number) {
    Bubble::column_offset = 0;
    gameScene = std::make_unique<MyGameScene>(this, number, type);
    gameScene->add_Images_For_Bubbles();
    MyGameScene::set_Rowoffset();
}

ScrollLevel::~ScrollLevel() = default;

bool ScrollLevel::init() {
    if (!HelloWorld::init()) return false;
    eng::Sprite* vine = eng::Sprite::fromFile("vine.png");
    vine->setPosition(g_visibleframeRect.center.x,
                      float(Bubble::Total_ScreenRows) * 48 - vine->contentSize().height / 2);
    addChild(vine);
    scheduleLooseRowEliminators();
    // Scrolls by the whole offset once; later landings raise rowOffset by 1 and shift by one row,
    // which keeps the two in step.
    shift_Rows(Bubble::rowOffset, UP, 0.1f);
    return true;
}

void ScrollLevel::eliminate_Row(std::vector<Bubble*> bubbles) {
    for (Bubble* b : bubbles) {
        if (!b || b->isPopped) continue;
        // Marking before queueing keeps a bubble from entering the queue twice, even if the row is
        // handed over again.
        b->isPopped = true;
        matchedBubbles_Queue.push_back(b);
    }
}

void ScrollLevel::update(float seconds) {
    for (size_t i = 0; i < shootingBubbles.size(); ++i) {
        Bubble* s = shootingBubbles[i];
        eng::logDebug("--shot bubble position..%f..%f", double(s->position().x), double(s->position().y));
        const eng::Vec2 p = gameScene->bubbleLayer->toNodeSpace(s->parent()->toWorldSpace(s->position()));
        eng::Vec2 c = Bubble::getPosition_InGrid(p, gameScene->bubbleLayer);
        eng::Vec2 hit;
        // At or above the top row a shot sticks without touching a bubble, so an invalid cell is
        // corrected. Lower down, an invalid cell or no contact just lets the shot fly on until the
        // next frame.
        if (c.y <= 0) {
            if (!check_IsvalidPosition(c)) c = correct_If_Invalid_Position(c);
            hit = c;
        } else {
            if (!check_IsvalidPosition(c)) continue;
            hit = chk_Bubblescollision(s, c);
            if (hit.x < 0) continue;
        }
        land(s, hit);
        break;  // the list was emptied by the landing
    }
    HelloWorld::update(seconds);
}

void ScrollLevel::land(Bubble* s, eng::Vec2 hit) {
    // If the shot cannot be placed, the landing ends here, with no matching and no new row.
    if (!setPosition_InGrid(&hit, s)) return;
    Level& level = *gameScene->level;
    const std::vector<Bubble*> group = queueMatchingGroup(s);
    if (auto* bunny = dynamic_cast<eng::SkeletonNode*>(childByName("bunnymother"))) {
        // A group of 7 or more plays the "hit" pair, 5 or 6 the "idle-2" pair, and a smaller one
        // changes nothing. A level without this node skips the step.
        if (group.size() > 6) {
            bunny->addAnimation(0, "hit", true, 3);
            bunny->addAnimation(0, "idle", true, 1);
        } else if (group.size() >= 5) {
            bunny->addAnimation(0, "idle-2", true, 3);
            bunny->addAnimation(0, "idle-1", true, 1);
        }
    }
    addEffect_NeighbourBubbles(s);
    gameScene->spelled();
    for (Bubble* b : matchedBubbles_Queue) b->isPopped = true;
    checkBubbleCannonMag();
    if (!s->isPopped) actOnNeighbours(s);

    // A top cell marked clear is filled again. The shot's own cell is the one
    // filled; the cell it touched may be another.
    if (level.gameType == Level::CLEAR_TOP && s->row == 0 && level.bubbleMatrix[0][size_t(s->column)] == s) {
        const int column = s->column;
        // Setting the pointer to null makes each column count once: a later shot into the same top
        // cell finds no sprite and leaves targetCount alone.
        if (column >= 0 && column < int(level.atomSprites.size()) && level.atomSprites[size_t(column)]) {
            level.atomSprites[size_t(column)]->removeFromParent();
            level.atomSprites[size_t(column)] = nullptr;
            if (targetCount > 0) {
                targetCount -= 1;
                LevelTargetCountEffect::createEffect(this);
            }
        }
    }
    if (!level.reaperCellPositions.empty()) {
        // The cell is looked up afresh after each landing, because it may by now be empty or hold
        // another kind of bubble.
        Bubble* reaper = level.bubbleAt(level.reaperCellPositions.back());
        if (reaper && reaper->image_Id == kind::Reaper) ReaperRotateEffect::createEffect(reaper);
    }
    turnGears(level);
    if (!islast_RowEmpty()) {
        // With a limit of 10 usable rows, a grid of 9 just gets its tenth row, while a grid of 10
        // first scrolls up by one to make room on screen.
        if (int(level.bubbleMatrix.size()) >= Bubble::usable_ScreenRows) {
            Bubble::rowOffset += 1;
            shift_Rows(1, UP, 0.1f);
        }
        level.addRow(1);
    }
}

void ScrollLevel::actOnNeighbours(Bubble* s) {
    for (Bubble* n : neighbour_BubblesList(s->row, s->column)) {
        // A neighbour that touchSpecialNeighbour has dealt with is not looked at again here.
        if (!n || touchSpecialNeighbour(n, s)) continue;
        if (n->category == category::Power && n->image_Id == kind::Absorber) {
            swallowInto(n, s);
        } else if (n->category == category::Covered) {
            // A cover of a reaper: a shot of the cover's colour breaks the cage.
            if (s->image_Id != n->image_Id - kind::PerCategory * n->category) continue;
            for (Bubble* r : neighbour_BubblesList(n->row, n->column))
                if (r && r->image_Id == kind::Reaper) {
                    ReaperCageExplode::createExplosion(r);
                    // Leaves the whole method, so one shot breaks at most one cage and the
                    // remaining neighbours are not tried.
                    return;
                }
        }
    }
}

// The absorber swallows the shot; its third swallow bursts it.
void ScrollLevel::swallowInto(Bubble* absorber, Bubble* s) {
    eng::Node* stage = absorber->childByTag(kind::AbsorberChildTag);
    const std::string name = stage ? stage->name() : std::string();
    // The stage is kept in the child's name: in "gabrizchild2.png" the eleven letters fill places
    // 0 to 10 and the digit is at 11. A missing child or a name without that digit counts as stage
    // 1.
    const int k = name.size() > 11 && name[11] >= '0' && name[11] <= '9' ? name[11] - '0' : 1;
    // The shot leaves the grid cell, the scene and the list of flying shots together, so that none
    // of them still refers to it.
    effects::clearCell(this, s);
    s->removeFromParent(true);
    shootingBubbles.clear();
    if (k > 2) {
        eng::ParticleSystem* burst = eng::ParticleSystem::create("particle_texture.plist");
        burst->setPosition(absorber->position());
        gameScene->bubbleLayer->addChild(burst);
        effects::clearCell(this, absorber);
        absorber->removeFromParent();
        // Floating bubbles are looked for only after the absorber's cell is cleared, as it may
        // have been holding them up; rows emptied by this are removed last.
        findAndProcessFloatingBubbles(0);
        remove_EmptyRows();
    } else if (auto* sprite = dynamic_cast<eng::Sprite*>(stage)) {
        char next[32];
        std::snprintf(next, sizeof next, "gabrizchild%d.png", k + 1);
        sprite->setSpriteFrame(next);
        // The name has to change together with the picture, since the next swallow reads its stage
        // from it: 1 becomes 2, 2 becomes 3, and at 3 the absorber bursts.
        sprite->setName(next);
    }
}
