// Matching and dropping: the same-colour group of a placed shot, the pop
// timer, bubbles no anchor holds, and the empty rows at the bottom.

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/physics/physics_body.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_file.h"
#include "game/effects/bomb_blast.h"
#include "game/effects/bubble_pop.h"
#include "game/effects/cage_break.h"
#include "game/effects/reveal_glare.h"
#include "game/effects/row_lightning.h"
#include "game/effects/shatter.h"
#include "game/gameplay/level_screen.h"

namespace act = eng::actions;

namespace {

int effectiveColour(const Bubble* b) {
    if (b->category == category::Spelled || b->category == category::Frozen)
        return b->kind % (kind::kPerCategory * b->category);
    return b->kind;
}

void clear(BoardGrid& grid, Bubble* b) {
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
    return b->kind == kind::Bomb || std::find(popQueue.begin(), popQueue.end(), b) != popQueue.end();
}

}  // namespace

std::vector<Bubble*> LevelScreen::findConnected(Bubble* start, bool resetFirst, bool sameKindOnly) {
    if (resetFirst) clearVisitedMarks();
    std::vector<Bubble*> result;
    std::vector<Bubble*> stack{start};
    start->isVisited = true;
    while (!stack.empty()) {
        Bubble* b = stack.back();
        stack.pop_back();
        if (!sameKindOnly || effectiveColour(b) == start->kind) result.push_back(b);
        for (Bubble* n : neighbourBubbles(b->row, b->column)) {
            if (!n || n->isVisited) continue;
            if (sameKindOnly && effectiveColour(n) != start->kind) continue;
            stack.push_back(n);
            n->isVisited = true;
        }
    }
    if (sameKindOnly && result.size() < 3) result.clear();
    return result;
}

void LevelScreen::nudgeNeighbours(Bubble* placed) {
    std::vector<Bubble*> around = neighbourBubbles(placed->row, placed->column);
    const size_t firstRing = around.size();
    for (size_t i = 0; i < firstRing; ++i)
        if (Bubble* n = around[i]) {
            std::vector<Bubble*> second = neighbourBubbles(n->row, n->column);
            around.insert(around.end(), second.begin(), second.end());
        }
    const eng::Vec2 centre = Bubble::cellCentre({float(placed->column), float(placed->row)});
    for (Bubble* r : around) {
        if (!r) continue;
        const eng::Vec2 d = (r->position() - centre).normalized();
        eng::Action* out = act::ease(act::moveBy(0.2f, d * 5), eng::Easing::QuadOut);
        r->runAction(act::sequence({out, out->reversed()}));
    }
    eng::Action* nudge = act::ease(act::moveBy(0.2f, shootDirection * 3), eng::Easing::QuadOut);
    placed->runAction(act::sequence({nudge, nudge->reversed()}));
}

std::vector<Bubble*> LevelScreen::findLooseBubbles(std::vector<eng::Vec2> anchors) {
    clearVisitedMarks();
    auto& matrix = board->level->bubbleMatrix;
    auto holdFrom = [&](eng::Vec2 cell) {
        Bubble* b = board->level->bubbleAt(cell);
        if (b && !b->isVisited) findConnected(b, false, false);
    };
    for (eng::Vec2 cell : anchors) holdFrom(cell);
    for (eng::Vec2 cell : board->level->reaperCells) holdFrom(cell);
    std::vector<Bubble*> floating;
    for (auto& row : matrix)
        for (Bubble* b : row)
            if (b && !b->isVisited) floating.push_back(b);
    return floating;
}

void LevelScreen::dropLooseBubbles() {
    BoardGrid& grid = *board;
    std::vector<Bubble*> floating = findLooseBubbles(grid.level->anchorCells);
    if (floating.empty()) return;

    for (Bubble* b : floating) {
        if (b->category == category::Power) {
            if (!b->isTriggered) {
                clear(grid, b);
                if (b->kind == kind::RowEliminator) {
                    b->isTriggered = true;
                    looseEliminators.push_back(b);
                }
            } else if (!b->isPopped) {
                clear(grid, b);
            }
            continue;
        }
        if (b->category == category::Obstacle) {
            if (b->kind == kind::Bomb) {
                // A loose bomb explodes where it is; it keeps its cell until then.
                BombBlast::start(b);
                continue;
            }
            if (removalUnderway(popQueue, b)) continue;
            switch (b->kind) {
                case kind::Hidden:
                    RevealGlare::start(b);
                    grid.revealAsColour(b);
                    break;
                case kind::Gear: {
                    auto& gears = grid.level->gearCells;
                    const eng::Vec2 cell{float(b->column), float(b->row)};
                    gears.erase(std::remove(gears.begin(), gears.end(), cell), gears.end());
                    break;
                }
                case kind::Stone:
                case kind::Wood:
                case kind::CrackedWood: Shatter::start(b, true); break;
                case kind::Glass: BubblePop::start(b); break;
                default: clear(grid, b); continue;
            }
        } else if (removalUnderway(popQueue, b)) {
            continue;
        }
        if (b->category == category::Target) {
            if (b->kind == kind::BunnyCage || b->kind == kind::BigCage || b->kind == kind::Base) {
                b->setSpriteFrame("blur.png");
                b->setAnchor({0.5f, 0.5f});
                CageBreak::start(b);
            }
        }
        if (b->category == category::Covered) {
            b->setSpriteFrame("blur.png");
            b->runAction(act::tintTo(0, {82, 200, 75}));
        }
        clear(grid, b);
    }

    floating.erase(std::remove_if(floating.begin(), floating.end(),
                                  [this](const Bubble* b) {
                                      return (b->category == category::Power && b->kind == kind::RowEliminator) ||
                                             removalUnderway(popQueue, b) || b->kind == kind::Stone ||
                                             b->kind == kind::Glass || b->kind == kind::Wood ||
                                             b->kind == kind::CrackedWood;
                                  }),
                   floating.end());

    for (Bubble* b : floating) {
        if (b->category == category::Colour) b->stopAllActions();
        const eng::Vec2 at = toNodeSpace(b->parent()->toWorldSpace(b->position()));
        eng::Ref<Bubble> keep(b);
        b->removeFromParent(false);
        if (b->physicsBody() && b->physicsBody()->name() == "firedBody") b->setPhysicsBody(nullptr);
        addChild(b);
        b->setPosition(at);
    }
    grid.dropAsBodies(floating);
}

bool LevelScreen::isLastRowEmpty() {
    const auto& matrix = board->level->bubbleMatrix;
    if (LevelFile::columns <= 0 || matrix.empty()) return true;
    const auto& last = matrix.back();
    for (int c = 0; c < LevelFile::columns && c < int(last.size()); ++c)
        if (last[size_t(c)]) return false;
    return true;
}

int LevelScreen::trimEmptyRows() {
    auto& matrix = board->level->bubbleMatrix;
    int empty = 0;
    for (int r = int(matrix.size()) - 1; r >= 0; --r) {
        bool rowEmpty = true;
        for (int c = 0; c < LevelFile::columns && c < int(matrix[size_t(r)].size()); ++c)
            if (matrix[size_t(r)][size_t(c)]) rowEmpty = false;
        if (!rowEmpty) break;
        ++empty;
    }
    if (empty <= 1) return 0;
    const int shift = releaseScrolledRows(empty);
    if (shift > 0) scrollRows(shift, Scroll::Down, 0.2f);
    for (int i = 0; i < empty - 1; ++i) matrix.pop_back();
    LevelFile::rows = int(matrix.size());
    return shift;
}

void LevelScreen::scrollRows(int rows, Scroll direction, float secondsPerRow) {
    eng::Node* layer = board->bubbleLayer;
    const float seconds = float(rows) * secondsPerRow;
    // The tag goes on the running sequence, not on its inner move: only the
    // actions a node runs can be found by tag.
    eng::Ref<eng::TouchListener> listener = touchListener;
    eng::Action* scroll = act::sequence({act::call([listener] { listener->setEnabled(false); }),
                                         act::moveBy(seconds, {0, float(int(direction)) * float(rows) * 50}),
                                         act::call([listener] { listener->setEnabled(true); })});
    scroll->setTag(direction == Scroll::Up ? kScrollUpTag : kScrollDownTag);
    layer->runAction(scroll);
}

void LevelScreen::scheduleLooseRowEliminators() {
    callEvery(
        [this](float) {
            if (looseEliminators.empty()) return;
            Bubble* e = looseEliminators.front();
            looseEliminators.pop_front();
            RowLightning::start(e);
        },
        0.09f, "looseEliminators");
}

void LevelScreen::popNextMatchedBubble() {
    if (popQueue.empty()) return;
    Bubble* b = popQueue.front();
    popQueue.pop_front();
    // A spelled member counts as its colour, so it pops as that colour.
    if (b->category == category::Spelled) b->thawToColour();
    if (b->category == category::Colour) {
        for (Bubble* n : neighbourBubbles(b->row, b->column)) {
            if (!n) continue;
            if (n->category == category::Obstacle && n->kind == kind::Hidden) {
                RevealGlare::start(n);
                board->revealAsColour(n);
                break;
            }
            if (n->category == category::Power && n->kind == kind::Question) {
                RevealGlare::start(n);
                board->revealAsColour(n, b->kind);
                break;
            }
        }
        BubblePop::start(b);
    } else if (b->category == category::Power && b->kind == kind::RowEliminator) {
        RowLightning::start(b);
    }
}
