/*
 * Works out what one shot does to a board of kind codes, without touching the board it was given.
 * The shot is placed in a copy, then either its colour group of three or more is popped or it acts
 * on its neighbours, and last of all whatever no anchor holds is dropped. A run object edits the
 * copy inside the outcome, so board and tallies change together. Groups and held cells are both
 * found by flood fills with an explicit stack.
 */
#include "tools/bot/board_model.h"

#include <algorithm>

namespace bot {

using namespace levels;

namespace {

// The order of neighboursOf is kept, and it matters to callers that stop at the first cell they
// want.
std::vector<Cell> neighbours(const Board& b, Cell c) {
    std::vector<Cell> out;
    for (Cell n : neighboursOf(c))
        if (b.isInside(n)) out.push_back(n);
    return out;
}

// Cells linked to `start` through neighbours that `joins` accepts.
template <class Joins>
std::vector<Cell> linkedGroup(const Board& b, Cell start, Joins joins) {
    std::vector<bool> seen(b.cells.size(), false);
    std::vector<Cell> group, stack{start};
    // Cells are marked when pushed, so none is collected twice. The start joins without being
    // tested.
    seen[size_t(start.row * b.columns + start.column)] = true;
    while (!stack.empty()) {
        const Cell c = stack.back();
        stack.pop_back();
        group.push_back(c);
        for (Cell n : neighbours(b, c)) {
            const size_t i = size_t(n.row * b.columns + n.column);
            if (seen[i] || !joins(b.at(n))) continue;
            seen[i] = true;
            stack.push_back(n);
        }
    }
    return group;
}

// The shot's group: cells reached through neighbours that match its colour.
std::vector<Cell> colourGroup(const Board& b, Cell start, int colour) {
    return linkedGroup(b, start, [colour](int k) { return matchColour(k) == colour; });
}

// Cells of one kind linked to `start`, the way lazy bubbles gather.
std::vector<Cell> kindGroup(const Board& b, Cell start, int kind) {
    return linkedGroup(b, start, [kind](int k) { return k == kind; });
}

int countKinds(const Board& b, bool (*pick)(int)) { return int(std::count_if(b.cells.begin(), b.cells.end(), pick)); }

bool isReaperKind(int k) { return k == kind::Reaper; }

// Applies one shot to a board, keeping the tallies of what went.
class ShotRun {
public:
    // The board is a reference into the outcome, so the outcome must outlive the run.
    ShotRun(ShotOutcome& out) : out_(out), b_(out.after) {}

    void empty(Cell c) {
        // A chain that comes back to a cleared cell does not list it again.
        if (!b_.occupied(c)) return;
        out_.removed.push_back(c);
        b_.set(c, kind::Empty);
    }

    // A bubble of the group bursts; a top cell of a clear-the-top level is cleared by it.
    void pop(Cell c, int colour) {
        // The kind has to be read before the cell is emptied. Only plain colour bubbles count as
        // bursts, while popped counts each call.
        if (isColour(b_.at(c))) ++out_.bursts;
        empty(c);
        ++out_.popped;
        if (b_.type == 1 && !b_.reaperTarget && c.row == 0 && c.column < int(b_.clearTop.size()) &&
            !b_.clearTop[size_t(c.column)]) {
            // Setting the flag makes a column count once, even if its top cell is popped again.
            b_.clearTop[size_t(c.column)] = true;
            ++atomGain_;
        }
        // A question bubble beside a burst takes its colour.
        for (Cell n : neighbours(b_, c)) {
            // At most one question bubble changes per pop, and a hidden bubble met earlier in
            // neighbour order ends the search. The group was collected beforehand, so the
            // recoloured bubble does not pop with it.
            const int k = b_.at(n);
            if (k == kind::Hidden) break;
            if (k == kind::Question) {
                b_.set(n, colour);
                break;
            }
        }
    }

    // What a bomb or a row eliminator does to one cell.
    void strike(Cell c) {
        const int k = b_.at(c);
        if (k == kind::Empty || k == kind::Placeholder || k == kind::Anchor || isBigBubble(k) || k == kind::Wood)
            return;
        if (k == kind::Bomb) {
            explode(c);
            return;
        }
        if (k == kind::RowEliminator) {
            fireRow(c);
            return;
        }
        // Colour bubbles burst as in a match, top cells and all.
        if (isColour(k)) {
            // The struck bubble passes its own colour, so a question bubble beside it takes that
            // one and not the shot's.
            pop(c, k);
            return;
        }
        empty(c);
        ++out_.dropped;
    }

    void explode(Cell bomb) {
        if (b_.at(bomb) != kind::Bomb) return;
        // The bomb is emptied before it strikes; otherwise two adjacent bombs would set each other
        // off without end.
        empty(bomb);
        ++out_.dropped;
        for (Cell n : neighbours(b_, bomb)) strike(n);
    }

    void fireRow(Cell eliminator) {
        if (b_.at(eliminator) != kind::RowEliminator) return;
        // Emptying it first also lets the sweep pass over its own cell and stops two eliminators
        // in one row from calling each other for ever.
        empty(eliminator);
        for (int col = 0; col < b_.columns; ++col) strike({eliminator.row, col});
    }

    // The shot found no group: it acts on its neighbours.
    void touchNeighbours(Cell shot, int colour) {
        for (Cell n : neighbours(b_, shot)) {
            // The kind is read afresh for each neighbour, because an earlier one may have exploded
            // and changed it.
            const int k = b_.at(n);
            if (k == kind::RowEliminator) {
                fireRow(n);
            } else if (k == kind::Rainbow) {
                // The rainbow spreads the shot's colour to the free cells around it, then takes it
                // too. No colour group search follows in this shot, so matches made this way do
                // not pop.
                for (Cell q : neighbours(b_, n))
                    if (!b_.occupied(q)) b_.set(q, colour);
                b_.set(n, colour);
            } else if (k == kind::Bomb) {
                explode(n);
            } else if (k == kind::Lazy) {
                out_.wasted = true;
                if (b_.at(shot) != kind::Empty) b_.set(shot, kind::Lazy);
                // The shot has turned lazy and counts itself: with four linked lazy bubbles it
                // makes five, and they all go.
                const std::vector<Cell> lazy = kindGroup(b_, shot, kind::Lazy);
                if (lazy.size() >= 5)
                    for (Cell z : lazy) {
                        empty(z);
                        ++out_.dropped;
                    }
            } else if (k == kind::Wood) {
                b_.set(n, kind::CrackedWood);
            } else if (k == kind::CrackedWood) {
                empty(n);
                ++out_.dropped;
            } else if (k == kind::Absorber) {
                out_.wasted = true;
                // Set directly instead of through empty(), so the swallowed shot is not listed as
                // removed.
                b_.set(shot, kind::Empty);
            } else if (k == kind::Placeholder && colour == 0) {
                // A colour-0 shot against a reaper's cover breaks the reaper.
                for (Cell r : neighbours(b_, n)) {
                    if (b_.at(r) != kind::Reaper) continue;
                    // The reaper's whole surroundings go with it, and the shot's remaining
                    // neighbours are then left alone.
                    for (Cell cover : neighbours(b_, r)) empty(cover);
                    empty(r);
                    return;
                }
            }
        }
    }

    // Everything no anchor holds goes; loose bombs and eliminators go off where they are.
    void dropLoose() {
        // Explosions can cut further bubbles loose, so the search is repeated, up to four times,
        // until nothing hangs free.
        for (int pass = 0; pass < 4; ++pass) {
            const std::vector<Cell> loose = looseCells(b_);
            if (loose.empty()) return;
            for (Cell c : loose) {
                // A bomb earlier in this pass may already have emptied the cell, so its kind is
                // looked up again.
                const int k = b_.at(c);
                if (k == kind::Bomb)
                    explode(c);
                else if (k == kind::RowEliminator)
                    fireRow(c);
                else if (k != kind::Empty) {
                    empty(c);
                    ++out_.dropped;
                }
            }
        }
    }

    int atomGain() const { return atomGain_; }

private:
    ShotOutcome& out_;
    Board& b_;
    int atomGain_ = 0;
};

}  // namespace

// Floods outwards from the anchors over occupied cells; what the flood misses is loose. An anchor
// whose cell is empty holds nothing.
std::vector<Cell> looseCells(const Board& b) {
    std::vector<bool> held(b.cells.size(), false);
    std::vector<Cell> stack;
    auto hold = [&](Cell c) {
        if (!b.occupied(c)) return;
        const size_t i = size_t(c.row * b.columns + c.column);
        if (held[i]) return;
        held[i] = true;
        stack.push_back(c);
    };
    for (Cell a : b.anchors) hold(a);
    while (!stack.empty()) {
        const Cell c = stack.back();
        stack.pop_back();
        for (Cell n : neighbours(b, c)) hold(n);
    }
    std::vector<Cell> loose;
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.columns; ++c)
            if (b.occupied({r, c}) && !held[size_t(r * b.columns + c)]) loose.push_back({r, c});
    return loose;
}

bool pivotIsFree(const Board& b) {
    // An empty pivot cell does not count as free: the pivot must still be there, with nothing
    // around it.
    if (!b.occupied(b.pivot)) return false;
    for (Cell n : neighbours(b, b.pivot))
        if (b.occupied(n)) return false;
    return true;
}

std::vector<int> coloursOnBoard(const Board& b) {
    std::vector<int> colours;
    for (int k : b.cells) {
        // A placeholder counts as colour 0, since a shot of that colour can break a reaper through
        // its cover. Negative results mean no colour and are skipped.
        const int c = k == kind::Placeholder ? 0 : matchColour(k);
        if (c >= 0 && std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    }
    return colours;
}

ShotOutcome simulateShot(const Board& board, Cell landing, int colour) {
    ShotOutcome out;
    out.after = board;
    Board& b = out.after;
    ShotRun run(out);
    // Counted on the untouched input, to be compared with the board after the shot.
    const int cagesBefore = countKinds(board, isCage);
    const int reapersBefore = countKinds(board, isReaperKind);

    int refilled = 0;
    b.set(landing, colour);
    if (b.type == 1 && !b.reaperTarget && landing.row == 0 && landing.column < int(b.clearTop.size()) &&
        b.clearTop[size_t(landing.column)]) {
        // Landing in a cleared top cell fills it again and costs one. If the shot then pops there,
        // the column is regained and the two cancel out: 1 - 1 = 0.
        b.clearTop[size_t(landing.column)] = false;
        refilled = 1;
    }

    const std::vector<Cell> group = colourGroup(b, landing, colour);
    // The group includes the shot, so two linked matching bubbles are enough.
    if (group.size() >= 3) {
        out.matched = int(group.size());
        for (Cell c : group) {
            const int k = b.at(c);
            // Frozen kinds hold their colour as an offset: kind::Frozen + 2 thaws to colour 2. The
            // thawed bubble stays in its cell but can still fall if it has lost its hold.
            if (k >= kind::Frozen && k < kind::Frozen + kind::kColourCount)
                b.set(c, k - kind::Frozen);  // thawed instead of popped
            else if (isColour(k))
                run.pop(c, colour);
            // A spelled bubble counts toward the group but the pop queue
            // passes it over: it stays.
        }
    } else {
        run.touchNeighbours(landing, colour);
    }
    run.dropLoose();

    // The gain can be negative: a shot that only refills a cleared top cell gives 0 - 1 = -1. On
    // type 3 a burst is required as well as a pivot standing alone.
    if (b.type == 1)
        out.targetGain = b.reaperTarget ? reapersBefore - countKinds(b, isReaperKind) : run.atomGain() - refilled;
    else if (b.type == 2)
        out.targetGain = cagesBefore - countKinds(b, isCage);
    else if (b.type == 3)
        out.targetGain = out.bursts > 0 && pivotIsFree(b) ? 1 : 0;
    return out;
}

}  // namespace bot
