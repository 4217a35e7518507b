// Matching and dropping: the same-colour group of a placed shot, the pop
// timer, bubbles no anchor holds, and the empty rows at the bottom.

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/physics/physics_body.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_file.h"
#include "game/effects/row_lightning.h"
#include "game/gameplay/level_screen.h"
#include "game/kinds/kind_rules.h"

namespace act = eng::actions;

namespace {

// Spelled and frozen bubbles match as the plain colour inside their code: a kind of kPerCategory *
// category + 3 leaves remainder 3. Other bubbles compare by their raw kind.
int effectiveColour(const Bubble* b) {
    if (b->category == category::Spelled || b->category == category::Frozen)
        return b->kind % (kind::kPerCategory * b->category);
    return b->kind;
}

}  // namespace

// Flood fill over neighbouring cells with an explicit stack. Matches are judged against the start
// bubble's raw kind, while its neighbours are first reduced by effectiveColour.
std::vector<Bubble*> LevelScreen::findConnected(Bubble* start, bool resetFirst, bool sameKindOnly) {
    // Passing false keeps the marks of earlier calls, so several fills can add up to one visited
    // set, as findLooseBubbles needs.
    if (resetFirst) clearVisitedMarks();
    std::vector<Bubble*> result;
    std::vector<Bubble*> stack{start};
    start->isVisited = true;
    while (!stack.empty()) {
        Bubble* b = stack.back();
        stack.pop_back();
        if (!sameKindOnly || effectiveColour(b) == start->kind) result.push_back(b);
        for (Bubble* n : neighbourBubbles(b->cell())) {
            if (!n || n->isVisited) continue;
            if (sameKindOnly && effectiveColour(n) != start->kind) continue;
            stack.push_back(n);
            // Marking on push, not on pop, keeps a bubble with several visited neighbours from
            // entering the stack twice.
            n->isVisited = true;
        }
    }
    // The start counts towards the three: a shot with one match gives 2 and returns an empty
    // group, with two matches it returns all 3.
    if (sameKindOnly && result.size() < 3) result.clear();
    return result;
}

void LevelScreen::nudgeNeighbours(Bubble* placed) {
    std::vector<Bubble*> around = neighbourBubbles(placed->cell());
    // The loop appends to the vector it reads, so the count is fixed beforehand; otherwise it
    // would spread past the second ring.
    const size_t firstRing = around.size();
    for (size_t i = 0; i < firstRing; ++i)
        if (Bubble* n = around[i]) {
            std::vector<Bubble*> second = neighbourBubbles(n->cell());
            around.insert(around.end(), second.begin(), second.end());
        }
    const eng::Vec2 centre = metrics.cellCentre(placed->cell());
    for (Bubble* r : around) {
        if (!r) continue;
        // A unit vector away from the placed cell, so near and far bubbles both move 5 units out,
        // then back by the reversed action.
        const eng::Vec2 d = (r->position() - centre).normalized();
        eng::Action* out = act::ease(act::moveBy(0.2f, d * 5), eng::Easing::QuadOut);
        r->runAction(act::sequence({out, out->reversed()}));
    }
    eng::Action* nudge = act::ease(act::moveBy(0.2f, shootDirection * 3), eng::Easing::QuadOut);
    placed->runAction(act::sequence({nudge, nudge->reversed()}));
}

// Whatever no fill from an anchor or reaper cell reaches is loose. Colour plays no part in
// holding, hence sameKindOnly is false.
std::vector<Bubble*> LevelScreen::findLooseBubbles(const std::vector<Cell>& anchors) {
    clearVisitedMarks();
    auto& matrix = board->level->bubbleMatrix;
    auto holdFrom = [&](Cell cell) {
        Bubble* b = board->level->bubbleAt(cell);
        // An empty cell holds nothing, and a visited one belongs to a fill already done.
        if (b && !b->isVisited) findConnected(b, false, false);
    };
    for (Cell cell : anchors) holdFrom(cell);
    for (Cell cell : board->level->reaperCells) holdFrom(cell);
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

    // Each acts as its kind does; those that then fall leave the grid together.
    std::vector<Bubble*> falling;
    // A rule returning false keeps its bubble out of the fall; a bomb, for example, explodes in
    // its cell instead.
    for (Bubble* b : floating)
        if (rulesFor(*b).cutLoose(*this, *b)) falling.push_back(b);

    for (Bubble* b : falling) {
        if (b->category == category::Colour) b->stopAllActions();
        // Worked out while the bubble still has its parent, whose space the position is in; after
        // the move to this node it would otherwise jump.
        const eng::Vec2 at = toNodeSpace(b->parent()->toWorldSpace(b->position()));
        // Holds a reference while the bubble has no parent, so that removal cannot free it before
        // addChild.
        eng::Ref<Bubble> keep(b);
        b->removeFromParent(false);
        if (b->physicsBody() && b->physicsBody()->name() == "firedBody") b->setPhysicsBody(nullptr);
        addChild(b);
        b->setPosition(at);
    }
    grid.dropAsBodies(falling);
}

bool LevelScreen::isLastRowEmpty() {
    const auto& matrix = board->level->bubbleMatrix;
    const int columns = board->level->columns;
    if (columns <= 0 || matrix.empty()) return true;
    const auto& last = matrix.back();
    // A row may be shorter than the column count, so both bounds apply.
    for (int c = 0; c < columns && c < int(last.size()); ++c)
        if (last[size_t(c)]) return false;
    return true;
}

// Keeps one empty row at the bottom: with 3 empty rows, 2 are removed. The result is the number of
// rows scrolled, which can be 0 even when rows were removed.
int LevelScreen::trimEmptyRows() {
    auto& matrix = board->level->bubbleMatrix;
    int empty = 0;
    for (int r = int(matrix.size()) - 1; r >= 0; --r) {
        bool rowEmpty = true;
        for (int c = 0; c < board->level->columns && c < int(matrix[size_t(r)].size()); ++c)
            if (matrix[size_t(r)][size_t(c)]) rowEmpty = false;
        if (!rowEmpty) break;
        ++empty;
    }
    if (empty <= 1) return 0;
    const int shift = releaseScrolledRows(empty);
    if (shift > 0) scrollRows(shift, Scroll::Down, 0.2f);
    for (int i = 0; i < empty - 1; ++i) matrix.pop_back();
    return shift;
}

// Duration and distance both grow with the rows: 3 rows at 0.2 seconds each take 0.6 seconds and
// cover 150 units.
void LevelScreen::scrollRows(int rows, Scroll direction, float secondsPerRow) {
    eng::Node* layer = board->bubbleLayer;
    const float seconds = float(rows) * secondsPerRow;
    // The tag goes on the running sequence, not on its inner move: only the
    // actions a node runs can be found by tag.
    eng::Ref<eng::TouchListener> listener = touchListener;
    // Touches stay off until the move ends. The captured reference keeps the listener alive for
    // the closing call.
    eng::Action* scroll = act::sequence({act::call([listener] { listener->setEnabled(false); }),
                                         act::moveBy(seconds, {0, float(int(direction)) * float(rows) * 50}),
                                         act::call([listener] { listener->setEnabled(true); })});
    scroll->setTag(direction == Scroll::Up ? kScrollUpTag : kScrollDownTag);
    layer->runAction(scroll);
}

void LevelScreen::scheduleLooseRowEliminators() {
    callEvery(
        [this](float) {
            // The timer keeps running on an empty queue, so eliminators queued later start without
            // a new one, one per tick.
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
    // Taken off before its rule runs, so the rule sees a queue without this bubble. canFire and
    // checkLevelEnd both wait for this queue to empty.
    popQueue.pop_front();
    rulesFor(*b).popped(*this, *b);
}
