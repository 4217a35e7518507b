/*
 * Runs a level whose grid scrolls up as it grows at the bottom. On each frame update turns a
 * flying shot's position into a cell and decides whether it has reached the ceiling or touched a
 * bubble; land then snaps it in, pops its group, settles neighbours and top-row atoms, and adds a
 * row if the last is in use. Bubbles to pop gather in popQueue, with isPopped marking those
 * already dealt with.
 */
#include "game/variants/scroll_level.h"
#include "game/board/play_constants.h"

#include <cstdio>

#include "engine/physics/physics_world.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/skeleton_node.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/effects/effect_support.h"
#include "game/effects/gear_turns.h"
#include "game/effects/reaper_cage_break.h"
#include "game/effects/reaper_turn.h"
#include "game/effects/target_counter.h"
#include "game/platform/screen_frame.h"

eng::Scene* ScrollLevel::createScene(const LevelSetup& setup) {
    eng::Scene* scene = eng::PhysicsScene::create(kGravity);
    if (ScrollLevel* layer = create(setup)) {
        layer->setName("scrollLayer");
        scene->addChild(layer);
    }
    return scene;
}

ScrollLevel* ScrollLevel::create(const LevelSetup& setup) {
    auto* layer = new ScrollLevel(setup);
    if (layer->init()) return layer;
    delete layer;
    return nullptr;
}

ScrollLevel::ScrollLevel(const LevelSetup& setup) : LevelScreen(setup) {
    board = std::make_unique<BoardGrid>(this, setup.file);
    board->showBubbles();
    board->scrollToLowestRows();
}

ScrollLevel::~ScrollLevel() = default;

bool ScrollLevel::init() {
    if (!LevelScreen::init()) return false;
    eng::Sprite* vine = eng::Sprite::fromFile("vine.png");
    // Puts the vine's top edge at 48 times screenRows: with 10 rows and a vine 100 high, the top
    // is at 480 and the centre at 430.
    vine->setPosition(frame.center.x, float(metrics.screenRows) * 48 - vine->contentSize().height / 2);
    addChild(vine);
    scheduleLooseRowEliminators();
    scrollRows(metrics.rowOffset, Scroll::Up, 0.1f);
    return true;
}

void ScrollLevel::popEliminatedRow(std::vector<Bubble*> bubbles) {
    for (Bubble* b : bubbles) {
        // Marking each bubble as it is queued means one listed twice, or already popped by a
        // match, enters popQueue only once. Null entries are passed over.
        if (!b || b->isPopped) continue;
        b->isPopped = true;
        popQueue.push_back(b);
    }
}

void ScrollLevel::update(float seconds) {
    for (size_t i = 0; i < shotsInFlight.size(); ++i) {
        Bubble* s = shotsInFlight[i];
        // Goes through world space because the shot may hang from another parent than the bubble
        // layer, whose own coordinates cellAt is given here.
        const eng::Vec2 p = board->bubbleLayer->toNodeSpace(s->parent()->toWorldSpace(s->position()));
        Cell c = metrics.cellAt(p);
        Cell hit;
        if (c.row <= 0) {
            // At the top the shot sticks to the ceiling.
            if (!isInGrid(c)) c = stepBackIntoGrid(c);
            hit = c;
        } else {
            if (!isInGrid(c)) continue;
            const std::optional<Cell> touched = touchedCell(s);
            if (!touched) continue;
            hit = *touched;
        }
        land(s, hit);
        break;  // the list was emptied by the landing
    }
    LevelScreen::update(seconds);
}

void ScrollLevel::land(Bubble* s, Cell hit) {
    if (!snapIntoGrid(hit, s)) return;
    Level& level = *board->level;
    const std::vector<Bubble*> group = queueMatchingGroup(s);
    // A level without this node skips the reaction, as the cast then gives null. A group of 7 or
    // more plays "hit", one of 5 or 6 plays "idle-2", and a smaller one changes nothing.
    if (auto* bunny = dynamic_cast<eng::SkeletonNode*>(childByName("bunnymother"))) {
        if (group.size() > 6) {
            bunny->addAnimation(0, "hit", true, 3);
            bunny->addAnimation(0, "idle", true, 1);
        } else if (group.size() >= 5) {
            bunny->addAnimation(0, "idle-2", true, 3);
            bunny->addAnimation(0, "idle-1", true, 1);
        }
    }
    nudgeNeighbours(s);
    board->recolourSpelled();
    // Done after nudgeNeighbours, so anything it may have queued is marked along with the match.
    // The test of s->isPopped below relies on these marks.
    for (Bubble* b : popQueue) b->isPopped = true;
    recolourMagazine();
    if (!s->isPopped) touchNeighbours(s);

    // A top cell marked clear is filled again. The shot's own cell is the one
    // filled; the cell it touched may be another.
    if (level.type == LevelType::ClearTop && s->row == 0 && level.bubbleMatrix[0][size_t(s->column)] == s) {
        const int column = s->column;
        // Emptying the slot makes each atom count once: a first shot in the column takes
        // targetCount from 3 to 2, and a later one finds null and leaves it at 2.
        if (column >= 0 && column < int(level.atoms.size()) && level.atoms[size_t(column)]) {
            level.atoms[size_t(column)]->removeFromParent();
            level.atoms[size_t(column)] = nullptr;
            if (targetCount > 0) {
                targetCount -= 1;
                TargetCounter::refresh(this);
            }
        }
    }
    if (!level.reaperCells.empty()) {
        // The cell is looked up afresh, as the landing may have emptied it or changed what it
        // holds.
        Bubble* reaper = level.bubbleAt(level.reaperCells.back());
        if (reaper && reaper->kind == kind::Reaper) ReaperTurn::start(reaper);
    }
    turnGears(level);
    if (!isLastRowEmpty()) {
        // Once the grid has usableRows rows, the board moves up one row to make room for the next.
        // If usableRows were 12, a grid of 11 would grow without scrolling, and one of 12 would
        // scroll first.
        if (int(level.bubbleMatrix.size()) >= metrics.usableRows) {
            metrics.rowOffset += 1;
            scrollRows(1, Scroll::Up, 0.1f);
        }
        level.addRow(1);
    }
}
