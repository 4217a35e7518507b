#include "tools/bot/shot_choice.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace bot {

using namespace levels;

namespace {

// A swap costs a tap and its half second; only a clear gain pays for it.
constexpr double kSwapMargin = 6;
// What the next shot's best is worth now: it may not come as planned.
constexpr double kNextShotWeight = 0.6;
// A shot that flies past everything is a move thrown away.
constexpr double kMissValue = -25;
// The stray the bot allows for even with a steady hand: the landing of a
// neighbouring angle is never far from the aim's.
constexpr double kLeastStray = 0.5;

int nearestDistance(Cell c, const std::vector<Cell>& targets) {
    int best = INT_MAX;
    for (Cell t : targets) best = std::min(best, hexDistance(c, t));
    return best;
}

std::vector<Cell> cellsOf(const Board& b, bool (*pick)(int)) {
    std::vector<Cell> out;
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.columns; ++c)
            if (pick(b.at({r, c}))) out.push_back({r, c});
    return out;
}

bool isReaperKind(int k) { return k == kind::Reaper; }

// Cells whose clearing brings the target nearer, to steer the shots that
// do not reach it yet.
std::vector<Cell> goalCells(const Board& b) {
    if (b.type == 2) return cellsOf(b, isCage);
    if (b.type == 3) return {b.pivot};
    if (b.reaperTarget) return cellsOf(b, isReaperKind);
    return {};
}

double nearness(Cell c, const Board& b, const std::vector<Cell>& goals) {
    if (b.type == 1 && !b.reaperTarget) return 1.0 / (1 + c.row);  // the top row is the goal
    if (goals.empty()) return 0;
    return 1.0 / (1 + nearestDistance(c, goals));
}

int sameColourNeighbours(const Board& b, Cell c, int colour) {
    int n = 0;
    for (Cell q : neighboursOf(c))
        if (matchColour(b.at(q)) == colour) ++n;
    return n;
}

// A cell a shot can stick in: beside a bubble, or in the top row of a scrolling grid.
bool isHeld(const Board& b, Cell c) {
    if (b.type != 3 && c.row == 0) return true;
    for (Cell n : neighboursOf(c))
        if (b.occupied(n)) return true;
    return false;
}

// The shot reaches the level's whole target: nothing after it matters.
bool reachesTarget(const Board& before, const ShotOutcome& o) { return o.targetGain >= before.targetLeft; }

// The lowest row that holds a bubble.
int lowestRow(const Board& b) {
    for (int r = b.rows - 1; r >= 0; --r)
        for (int c = 0; c < b.columns; ++c)
            if (b.occupied({r, c})) return r;
    return 0;
}

// A Gaussian over the sweep's steps, three deviations to each side.
std::vector<double> strayWeights(const AimSweep& sweep) {
    const double sigma = std::max(sweep.noise, kLeastStray) / sweep.step;
    const int reach = int(std::ceil(3 * sigma));
    std::vector<double> w;
    for (int k = -reach; k <= reach; ++k) w.push_back(std::exp(-0.5 * k * k / (sigma * sigma)));
    return w;
}

// Would a shot of this colour in this cell do more than sit there: join a
// colour, or touch a kind that reacts to a shot?
bool mayAct(const Board& b, Cell c, int colour) {
    for (Cell n : neighboursOf(c)) {
        const int k = b.at(n);
        if (matchColour(k) == colour || k == kind::Bomb || k == kind::RowEliminator || k == kind::Rainbow ||
            k == kind::Wood || k == kind::CrackedWood || (k == kind::Placeholder && colour == 0))
            return true;
    }
    return false;
}

// The best the next shot could do on the board this one leaves, landing
// where this sweep's shots land (the cells it reaches change little from one
// shot to the next). A shot that would only sit somewhere counts for nothing.
double bestFollowUp(const Board& after, const std::vector<LandingRun>& runs, int colour) {
    if (colour < 0) return 0;
    double best = 0;
    for (const LandingRun& run : runs) {
        const Cell c = run.middle.cell;
        if (after.occupied(c) || !isHeld(after, c) || !mayAct(after, c, colour)) continue;
        best = std::max(best, shotValue(after, simulateShot(after, c, colour), c, colour));
    }
    return best;
}

}  // namespace

std::vector<LandingRun> landingRuns(const std::vector<Landing>& sweep) {
    std::vector<LandingRun> runs;
    size_t i = 0;
    while (i < sweep.size()) {
        size_t j = i + 1;
        while (j < sweep.size() && sweep[j].lands == sweep[i].lands && sweep[j].cell == sweep[i].cell &&
               sweep[j].banked == sweep[i].banked)
            ++j;
        if (sweep[i].lands) runs.push_back({sweep[(i + j - 1) / 2], i, int(j - i)});
        i = j;
    }
    return runs;
}

double shotValue(const Board& before, const ShotOutcome& o, Cell landing, int colour) {
    const std::vector<Cell> goals = goalCells(before);
    double v = 1000.0 * o.targetGain + 10.0 * o.popped + 14.0 * o.dropped;
    for (Cell c : o.removed) v += 12 * nearness(c, before, goals);
    if (o.wasted) v -= 20;
    if (o.matched == 0) {
        // A bubble that stays: better beside its own colour (a group to come),
        // worse where it buries the goal or hangs the grid lower.
        v += 5.0 * sameColourNeighbours(o.after, landing, colour) - 2;
        v -= 6 * nearness(landing, before, goals);
        v -= 3.0 * std::max(0, landing.row - lowestRow(before));
    }
    // A free pivot wins at the next burst.
    if (before.type == 3 && pivotIsFree(o.after)) v += 60;
    return v;
}

ShotChoice chooseShot(const Board& board, const AimSweep& sweep, int loaded, int waiting, bool canSwap) {
    const std::vector<LandingRun> runs = landingRuns(sweep.landings);
    const std::vector<double> weights = strayWeights(sweep);
    const int reach = int(weights.size() / 2);
    auto best = [&](int colour, int then) {
        // What each angle of the sweep would bring, this shot and the next.
        std::vector<double> worth(sweep.landings.size(), kMissValue);
        for (const LandingRun& run : runs) {
            Board b = board;
            for (Cell g : run.middle.glass) b.set(g, kind::Empty);
            const ShotOutcome o = simulateShot(b, run.middle.cell, colour);
            double v = shotValue(board, o, run.middle.cell, colour);
            if (run.middle.banked) v -= 2;
            if (!reachesTarget(board, o)) v += kNextShotWeight * bestFollowUp(o.after, runs, then);
            for (int k = 0; k < run.width; ++k) worth[run.first + size_t(k)] = v;
        }
        ShotChoice choice;
        choice.colour = colour;
        for (size_t i = 0; i < worth.size(); ++i) {
            if (!sweep.landings[i].lands) continue;
            double expected = 0, total = 0;
            for (int k = -reach; k <= reach; ++k) {
                const long j = long(i) + k;
                const double w = weights[size_t(k + reach)];
                expected += w * (j >= 0 && j < long(worth.size()) ? worth[size_t(j)] : kMissValue);
                total += w;
            }
            expected /= total;
            if (!choice.found || expected > choice.value) {
                choice.found = true;
                choice.value = expected;
                choice.angle = sweep.landings[i].angle;
                choice.cell = sweep.landings[i].cell;
            }
        }
        return choice;
    };
    ShotChoice pick = best(loaded, waiting);
    if (canSwap && waiting != loaded && waiting >= 0) {
        ShotChoice other = best(waiting, loaded);
        if (other.found && (!pick.found || other.value > pick.value + kSwapMargin)) {
            other.swap = true;
            pick = other;
        }
    }
    return pick;
}

}  // namespace bot
