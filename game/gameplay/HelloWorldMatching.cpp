// Matching and dropping: the same-colour group of a placed shot, the pop
// timer, bubbles no anchor holds, and the empty rows at the bottom.

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/physics/physics_body.h"
#include "game/board/Bubble.h"
#include "game/board/LevelReadFromJson.h"
#include "game/board/MyGameScene.h"
#include "game/effects/BombExlodeEffect.h"
#include "game/effects/BubbleExplode.h"
#include "game/effects/CageBubbleExplode.h"
#include "game/effects/HiddenBubbleExplode.h"
#include "game/effects/RowElimanator.h"
#include "game/effects/WoodBubbleEffect.h"
#include "game/gameplay/HelloWorld.h"

namespace act = eng::actions;

namespace {

// Finds connected bubbles and takes them off the board, either as a colour match or because
// nothing holds them. findLinked_Bubble walks from neighbour to neighbour and marks its way in
// isVisited; find_floatingBubbles runs it from the anchors and treats whatever stays unmarked as
// loose. findAndProcessFloatingBubbles gives loose bubbles their effects, frees cells and lets the
// remainder fall, while popNextMatchedBubble and the row eliminator timer take one bubble per call
// from their queues. The isVisited marks are shared by the searches, so a result must be used
// before the next reset.
int effectiveColour(const Bubble* b) {
    // The remainder strips the category's share from the id and leaves the plain colour: if the
    // product were 20, an id of 23 would count as colour 3 and match ordinary bubbles of that
    // colour.
    if (b->category == category::Spelled || b->category == category::Frozen)
        return b->image_Id % (kind::PerCategory * b->category);
    return b->image_Id;
}

// Empties the cell only if it still points at this bubble, so a stale row and column can neither
// reach outside the matrix nor wipe out another bubble that has taken the cell.
void clear(MyGameScene& grid, Bubble* b) {
    auto& m = grid.level->bubbleMatrix;
    if (b->row >= 0 && b->row < int(m.size()) && b->column >= 0 && b->column < int(m[size_t(b->row)].size()) &&
        m[size_t(b->row)][size_t(b->column)] == b)
        m[size_t(b->row)][size_t(b->column)] = nullptr;
}

// A popped bubble still in the grid whose removal is underway: it waits in
// the pop queue, or it is a bomb playing its explosion. Any other popped mark
// (wood a bomb cracked, a kind the pop timer passes over) holds nothing up.
bool removalUnderway(const std::deque<Bubble*>& popQueue, const Bubble* b) {
    if (!b->isPopped) return false;
    return b->image_Id == kind::Bomb || std::find(popQueue.begin(), popQueue.end(), b) != popQueue.end();
}

}  // namespace

// Depth-first search with its own stack; start comes first in the result. With sameKindOnly it
// spreads only through bubbles whose effective colour equals start's image_Id, and a group under
// three comes back empty: a shot with one matching neighbour gives nothing. Without it, every
// connected bubble is returned, whatever the size. Passing resetFirst as false keeps earlier
// marks, so bubbles already visited are not entered again.
std::vector<Bubble*> HelloWorld::findLinked_Bubble(Bubble* start, bool resetFirst, bool sameKindOnly) {
    if (resetFirst) reset_Bubbles();
    std::vector<Bubble*> result;
    std::vector<Bubble*> stack{start};
    start->isVisited = true;
    while (!stack.empty()) {
        Bubble* b = stack.back();
        stack.pop_back();
        if (!sameKindOnly || effectiveColour(b) == start->image_Id) result.push_back(b);
        for (Bubble* n : neighbour_BubblesList(b->row, b->column)) {
            if (!n || n->isVisited) continue;
            if (sameKindOnly && effectiveColour(n) != start->image_Id) continue;
            stack.push_back(n);
            // Marked when pushed, not when taken off, so a bubble with several visited neighbours
            // is stacked only once.
            n->isVisited = true;
        }
    }
    if (sameKindOnly && result.size() < 3) result.clear();
    return result;
}

void HelloWorld::addEffect_NeighbourBubbles(Bubble* placed) {
    std::vector<Bubble*> around = neighbour_BubblesList(placed->row, placed->column);
    // The list grows inside the loop, so the size is fixed first to stop at the direct neighbours;
    // an index is used because insert can invalidate iterators.
    const size_t firstRing = around.size();
    for (size_t i = 0; i < firstRing; ++i)
        if (Bubble* n = around[i]) {
            std::vector<Bubble*> second = neighbour_BubblesList(n->row, n->column);
            around.insert(around.end(), second.begin(), second.end());
        }
    const eng::Vec2 centre = Bubble::calculate_Spritepos({float(placed->column), float(placed->row)});
    for (Bubble* r : around) {
        if (!r) continue;
        const eng::Vec2 d = (r->position() - centre).normalized();
        eng::Action* out = act::ease(act::moveBy(0.2f, d * 5), eng::Easing::QuadOut);
        // The move is followed by its own reverse, so the bubble ends where it began.
        r->runAction(act::sequence({out, out->reversed()}));
    }
    eng::Action* nudge = act::ease(act::moveBy(0.2f, shootDirection * 3), eng::Easing::QuadOut);
    placed->runAction(act::sequence({nudge, nudge->reversed()}));
}

// Floods from each anchor and reaper cell without resetting in between, so the marks add up; a
// reset per anchor would make bubbles held by an earlier one look loose. If none of those cells
// holds a bubble, the whole board counts as floating.
std::vector<Bubble*> HelloWorld::find_floatingBubbles(std::vector<eng::Vec2> anchors) {
    reset_Bubbles();
    auto& matrix = gameScene->level->bubbleMatrix;
    auto holdFrom = [&](eng::Vec2 cell) {
        Bubble* b = gameScene->level->bubbleAt(cell);
        if (b && !b->isVisited) findLinked_Bubble(b, false, false);
    };
    for (eng::Vec2 cell : anchors) holdFrom(cell);
    for (eng::Vec2 cell : gameScene->level->reaperCellPositions) holdFrom(cell);
    std::vector<Bubble*> floating;
    for (auto& row : matrix)
        for (Bubble* b : row)
            if (b && !b->isVisited) floating.push_back(b);
    return floating;
}

void HelloWorld::findAndProcessFloatingBubbles(float) {
    MyGameScene& grid = *gameScene;
    std::vector<Bubble*> floating = find_floatingBubbles(grid.level->anchorPositions);
    if (floating.empty()) return;

    for (Bubble* b : floating) {
        if (b->category == category::Power) {
            // A row eliminator set loose here goes off through its own timer queue. One already
            // triggered, by a touch for example, is not queued again and only gives up its cell.
            if (!b->isTriggered) {
                clear(grid, b);
                if (b->image_Id == kind::RowEliminator) {
                    b->isTriggered = true;
                    rowEliminator_Queue.push_back(b);
                }
            } else if (!b->isPopped) {
                clear(grid, b);
            }
            continue;
        }
        if (b->category == category::Obstacle) {
            if (b->image_Id == kind::Bomb) {
                // A loose bomb explodes where it is; it keeps its cell until then.
                BombExlodeEffect::createExplosion(b);
                continue;
            }
            // A bubble whose removal is underway keeps its cell here and is filtered out below, so
            // it is not removed in two ways at once.
            if (removalUnderway(matchedBubbles_Queue, b)) continue;
            switch (b->image_Id) {
                // Once revealed it carries on to the common steps below, which look at the
                // category it has by then, and it falls with the others.
                case kind::Hidden:
                    HiddenBubbleExplode::createExplosion(b);
                    grid.hiddenBubbleToSimpleBubble(b);
                    break;
                case kind::Gear: {
                    auto& gears = grid.level->gearPositions;
                    // Gear cells are stored as x = column, y = row, so the pair is built in that
                    // order to compare equal.
                    const eng::Vec2 cell{float(b->column), float(b->row)};
                    gears.erase(std::remove(gears.begin(), gears.end(), cell), gears.end());
                    break;
                }
                case kind::Stone:
                case kind::Wood:
                case kind::CrackedWood: WoodBubbleEffect::createEffect(b, true); break;
                case kind::Glass: BubbleExplode::createExplosion(b); break;
                default: clear(grid, b); continue;
            }
        } else if (removalUnderway(matchedBubbles_Queue, b)) {
            continue;
        }
        if (b->category == category::Target) {
            if (b->image_Id == kind::BunnyCage || b->image_Id == kind::BigCage || b->image_Id == kind::Base) {
                b->setSpriteFrame("blur.png");
                b->setAnchor({0.5f, 0.5f});
                CageBubbleExplode::createExplosion(b);
            }
        }
        if (b->category == category::Covered) {
            b->setSpriteFrame("blur.png");
            b->runAction(act::tintTo(0, {82, 200, 75}));
        }
        clear(grid, b);
    }

    // These must not become falling bodies: the row eliminator has its own queue, bubbles under
    // removal are finished elsewhere, and stone, glass and wood were given a breaking effect
    // above.
    floating.erase(std::remove_if(floating.begin(), floating.end(),
                                  [this](const Bubble* b) {
                                      return (b->category == category::Power && b->image_Id == kind::RowEliminator) ||
                                             removalUnderway(matchedBubbles_Queue, b) || b->image_Id == kind::Stone ||
                                             b->image_Id == kind::Glass || b->image_Id == kind::Wood ||
                                             b->image_Id == kind::CrackedWood;
                                  }),
                   floating.end());

    for (Bubble* b : floating) {
        // A landing move or nudge still running would keep pulling at the bubble while it falls.
        if (b->category == category::Colour) b->stopAllActions();
        // The place on screen is taken before the bubble leaves its parent and put back
        // afterwards, since the two parents may have different origins.
        const eng::Vec2 at = toNodeSpace(b->parent()->toWorldSpace(b->position()));
        eng::Ref<Bubble> keep(b);
        b->removeFromParent(false);
        if (b->physicsBody() && b->physicsBody()->name() == "firedBody") b->setPhysicsBody(nullptr);
        addChild(b);
        b->setPosition(at);
    }
    grid.convert_ToPhysicsBubbles(floating);
}

// A board without rows or columns also counts as having an empty last row.
bool HelloWorld::islast_RowEmpty() {
    const auto& matrix = gameScene->level->bubbleMatrix;
    if (LevelReadFromJson::total_column <= 0 || matrix.empty()) return true;
    const auto& last = matrix.back();
    for (int c = 0; c < LevelReadFromJson::total_column && c < int(last.size()); ++c)
        if (last[size_t(c)]) return false;
    return true;
}

int HelloWorld::remove_EmptyRows() {
    auto& matrix = gameScene->level->bubbleMatrix;
    int empty = 0;
    for (int r = int(matrix.size()) - 1; r >= 0; --r) {
        bool rowEmpty = true;
        for (int c = 0; c < LevelReadFromJson::total_column && c < int(matrix[size_t(r)].size()); ++c)
            if (matrix[size_t(r)][size_t(c)]) rowEmpty = false;
        if (!rowEmpty) break;
        ++empty;
    }
    // One empty row always stays at the bottom, so a single one needs no work, and rowOffset is
    // left alone. With four empty rows three are removed; if rowOffset was 2, the board scrolls by
    // only 2, which is the value returned.
    if (empty <= 1) return 0;
    const int shift = getShift_rowOffset(empty);
    if (shift > 0) shift_Rows(shift, DOWN, 0.2f);
    for (int i = 0; i < empty - 1; ++i) matrix.pop_back();
    LevelReadFromJson::total_row = int(matrix.size());
    return shift;
}

void HelloWorld::shift_Rows(int rows, SCROLL direction, float secondsPerRow) {
    eng::Node* layer = gameScene->bubbleLayer;
    const float seconds = float(rows) * secondsPerRow;
    if (direction != UP && direction != DOWN) {
        eng::Action* still = act::moveBy(seconds, {0, 0});
        still->setTag(0);
        layer->runAction(still);
        return;
    }
    // The tag goes on the running sequence, not on its inner move: only the
    // actions a node runs can be found by tag.
    eng::Ref<eng::TouchListener> listener = touchListener;
    // Touch is off while the board moves, so nobody aims at shifting rows. The calls capture a
    // counted reference, which keeps the listener alive until the sequence is done.
    eng::Action* scroll = act::sequence({act::call([listener] { listener->setEnabled(false); }),
                                         act::moveBy(seconds, {0, float(direction) * float(rows) * 50}),
                                         act::call([listener] { listener->setEnabled(true); })});
    scroll->setTag(direction == UP ? kScrollUpTag : kScrollDownTag);
    layer->runAction(scroll);
}

// Sets off at most one queued eliminator every 0.09 seconds, so several loose ones go off in turn.
// The timer keeps running over an empty queue, ready for later additions.
void HelloWorld::scheduleLooseRowEliminators() {
    callEvery(
        [this](float) {
            if (rowEliminator_Queue.empty()) return;
            Bubble* e = rowEliminator_Queue.front();
            rowEliminator_Queue.pop_front();
            RowElimanator::createExplosion(e);
        },
        0.09f, "special_floatingBubbles");
}

// Handles one bubble per call, so a group bursts one after another. A bubble that is neither a
// colour nor a row eliminator after the spelled step just leaves the queue.
void HelloWorld::popNextMatchedBubble() {
    if (matchedBubbles_Queue.empty()) return;
    Bubble* b = matchedBubbles_Queue.front();
    matchedBubbles_Queue.pop_front();
    // A spelled member counts as its colour, so it pops as that colour.
    if (b->category == category::Spelled) b->freezedtoSimple();
    if (b->category == category::Colour) {
        for (Bubble* n : neighbour_BubblesList(b->row, b->column)) {
            if (!n) continue;
            if (n->category == category::Obstacle && n->image_Id == kind::Hidden) {
                HiddenBubbleExplode::createExplosion(n);
                gameScene->hiddenBubbleToSimpleBubble(n);
                // Stopping here means each popped bubble reveals at most one hidden or question
                // neighbour, the first in neighbour order; a question bubble is also given the
                // popped bubble's image_Id.
                break;
            }
            if (n->category == category::Power && n->image_Id == kind::Question) {
                HiddenBubbleExplode::createExplosion(n);
                gameScene->hiddenBubbleToSimpleBubble(n, b->image_Id);
                break;
            }
        }
        BubbleExplode::createExplosion(b);
    } else if (b->category == category::Power && b->image_Id == kind::RowEliminator) {
        RowElimanator::createExplosion(b);
    }
}
