#include "tools/levelkit/level_generator.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "tools/levelkit/kinds.h"
#include "tools/levelkit/level_check.h"

namespace levels {

namespace {

constexpr int kScrollColumns = 11;
constexpr int kRotateColumns = 15;
// Rotating levels keep this many empty rows under the cluster so that it
// does not grow at once.
constexpr int kRowsBelowCluster = 3;
constexpr int kAttempts = 50;
// A recipe's special counts are for a grid of this many bubbles; smaller and
// larger grids get fewer or more.
constexpr double kCellsPerCount = 60;
constexpr int kMostShotEaters = 2;
// Special kinds fill at most this share of a grid; the rest are colours.
constexpr double kMostSpecialShare = 0.16;
constexpr int kFirstFixedRow = 3;
constexpr int kCageClearance = 3;

// Draws by rejection on the generator's raw output: the same everywhere.
class Draw {
public:
    explicit Draw(uint32_t seed) : gen_(seed) {}
    int below(int n) {
        if (n <= 1) return 0;
        const uint64_t span = uint64_t(1) << 32, limit = span - span % uint64_t(n);
        uint64_t v;
        do {
            v = gen_();
        } while (v >= limit);
        return int(v % uint64_t(n));
    }
    bool chance(double p) { return double(gen_()) / 4294967296.0 < p; }
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[size_t(below(int(i)))]);
    }

private:
    std::mt19937 gen_;
};

std::vector<int> palette(const LevelRecipe& r, Draw& draw) {
    std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 0};
    draw.shuffle(all);
    std::vector<int> out(all.begin(), all.begin() + r.colours);
    // A reaper breaks only under a colour-0 shot; let the grid hold that colour too.
    if (r.reapers && std::find(out.begin(), out.end(), 0) == out.end()) out.back() = 0;
    return out;
}

bool isFilled(const LevelFile& level, Cell c) { return level.at(c) != kind::Empty; }

// Colours in clumps: each cell, in reading order, often takes the colour of
// a neighbour already coloured.
void colourCells(LevelFile& level, const std::vector<Cell>& cells, const std::vector<int>& colours, double clustering,
                 Draw& draw) {
    std::vector<bool> coloured(level.cells.size(), false);
    for (Cell c : cells) {
        std::vector<int> near;
        for (Cell n : neighboursOf(c))
            if (level.isInside(n) && coloured[size_t(n.row * level.columns() + n.column)]) near.push_back(level.at(n));
        const int colour = !near.empty() && draw.chance(clustering) ? near[size_t(draw.below(int(near.size())))]
                                                                    : colours[size_t(draw.below(int(colours.size())))];
        level.set(c, colour);
        coloured[size_t(c.row * level.columns() + c.column)] = true;
    }
}

std::vector<Cell> filledCells(const LevelFile& level) {
    std::vector<Cell> out;
    for (int r = 0; r < level.rows(); ++r)
        for (int c = 0; c < level.columns(); ++c)
            if (isFilled(level, {r, c})) out.push_back({r, c});
    return out;
}

// Empties every cell that nothing connects to the anchors.
void dropUnheld(LevelFile& level, const std::vector<Cell>& anchors) {
    std::vector<bool> held(level.cells.size(), false);
    std::vector<Cell> stack;
    for (Cell a : anchors)
        if (isFilled(level, a)) {
            held[size_t(a.row * level.columns() + a.column)] = true;
            stack.push_back(a);
        }
    while (!stack.empty()) {
        const Cell c = stack.back();
        stack.pop_back();
        for (Cell n : neighboursOf(c)) {
            if (!level.isInside(n) || !isFilled(level, n)) continue;
            const size_t i = size_t(n.row * level.columns() + n.column);
            if (held[i]) continue;
            held[i] = true;
            stack.push_back(n);
        }
    }
    for (Cell c : filledCells(level))
        if (!held[size_t(c.row * level.columns() + c.column)]) level.set(c, kind::Empty);
}

// Scrolling grid: a full top row, a body with a few holes, lower rows thinning out.
void shapeScrolling(LevelFile& level, const LevelRecipe& r, Draw& draw) {
    const int rows = r.rows;
    level.cells.assign(size_t((rows + 1) * kScrollColumns), kind::Empty);
    std::vector<Cell> cells;
    for (int row = 0; row < rows; ++row) {
        const int fromBottom = rows - 1 - row;
        int first = 0, last = kScrollColumns - 1;
        if (fromBottom <= 2 && row > 1) {
            // The lowest rows: a run of cells somewhere along the row.
            const int length = std::max(2, kScrollColumns - (3 - fromBottom) * 2 - draw.below(4));
            first = draw.below(kScrollColumns - length + 1);
            last = first + length - 1;
        }
        for (int c = first; c <= last; ++c) {
            if (row > 1 && fromBottom > 2 && draw.chance(r.holes)) continue;
            cells.push_back({row, c});
        }
    }
    for (Cell c : cells) level.set(c, 0);
    std::vector<Cell> top;
    for (int c = 0; c < kScrollColumns; ++c) top.push_back({0, c});
    dropUnheld(level, top);
}

// Near the middle of the play area, which the rotating grid's offsets put at about column 8.
Cell pivotCell(const LevelRecipe& r) { return r.number % 2 ? Cell{11, 8} : Cell{10, 9}; }

// Rotating grid: a round cluster of the recipe's radius about the pivot,
// ragged at its rim.
void shapeRotating(LevelFile& level, const LevelRecipe& r, Draw& draw) {
    const Cell pivot = pivotCell(r);
    const int rows = pivot.row + r.rows + kRowsBelowCluster;
    level.cells.assign(size_t(rows * kRotateColumns), kind::Empty);
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < kRotateColumns; ++c) {
            const int d = hexDistance({row, c}, pivot);
            if (d > r.rows) continue;
            if (d == r.rows && draw.chance(0.25 + r.holes)) continue;
            if (d > 1 && d < r.rows && draw.chance(r.holes)) continue;
            level.set({row, c}, 0);
        }
    dropUnheld(level, {pivot});
}

// May this cell hold a special kind that a match does not remove (spelled
// bubbles count toward a group but stay)?
bool mayHoldFixed(const LevelFile& level, const LevelRecipe& r, Cell c) {
    if (r.type == 3) return hexDistance(c, pivotCell(r)) >= 2;
    if (r.type == 2) {
        // Near a cage they would hold it up for good.
        for (int row = 0; row < level.rows(); ++row)
            for (int col = 0; col < level.columns(); ++col)
                if (isCage(level.at({row, col})) && hexDistance(c, {row, col}) < kCageClearance) return false;
        return c.row > 0;
    }
    // Under the top row of a clear-the-top level such kinds would wall it off.
    return r.reapers ? c.row > 0 : c.row >= kFirstFixedRow;
}

bool popsLikeAColour(int kind) { return kind == kind::Frozen || kind == kind::Hidden; }

// A row eliminator hands the big bubbles of its row to the pop queue, which
// passes them over and leaves them marked: they can then never fall. (They
// stay out of rotating levels: once the grid has turned, a row there is no
// line a player can see.)
bool rowHoldsBigBubble(const LevelFile& level, int row) {
    for (int c = 0; c < level.columns(); ++c)
        for (int dr = -1; dr <= 1; ++dr) {
            const int k = level.at({row + dr, c});
            if (isBigBubble(k))
                for (Cell covered : coveredCells(k, {row + dr, c}))
                    if (covered.row == row) return true;
            if (dr == 0 && isBigBubble(k)) return true;
        }
    return false;
}

void placeSpecials(LevelFile& level, const LevelRecipe& r, Draw& draw) {
    const int cells = int(filledCells(level).size());
    const double size = cells / kCellsPerCount;
    int room = int(cells * kMostSpecialShare);
    for (const KindCount& special : r.specials) {
        int count = std::max(1, int(std::lround(special.count * size)));
        // Each of these eats shots: a few go a long way.
        if (special.kind == kind::Absorber || special.kind == kind::Lazy) count = std::min(count, kMostShotEaters);
        std::vector<Cell> spots;
        for (Cell c : filledCells(level)) {
            const int k = level.at(c);
            if (!isColour(k)) continue;
            if (r.type == 1 && c.row == 0) continue;
            if (!popsLikeAColour(special.kind) && !mayHoldFixed(level, r, c)) continue;
            if (special.kind == kind::RowEliminator && (r.type == 3 || rowHoldsBigBubble(level, c.row))) continue;
            spots.push_back(c);
        }
        draw.shuffle(spots);
        count = std::min(count, room);
        room -= count;
        for (int i = 0; i < count && i < int(spots.size()); ++i) {
            const Cell c = spots[size_t(i)];
            const int colour = level.at(c);
            if (special.kind == kind::Frozen || special.kind == kind::Spelled)
                level.set(c, special.kind + colour);
            else
                level.set(c, special.kind);
        }
    }
}

// Cells a big bubble would claim, itself first, or nothing when it cannot go there.
std::vector<Cell> footprint(const LevelFile& level, int kind, Cell at) {
    std::vector<Cell> cells{at};
    for (Cell c : coveredCells(kind, at)) {
        if (!level.isInside(c)) return {};
        cells.push_back(c);
    }
    return cells;
}

// Cages (type 2) or reapers (type 1) in the lower part of the grid, each
// hanging from the bubbles above it.
bool placeTargets(LevelFile& level, const LevelRecipe& r, Draw& draw) {
    std::vector<int> kinds;
    if (r.reapers) kinds.assign(size_t(r.targets), kind::Reaper);
    if (r.type == 2) {
        // One big cage or base at most: each is a cluster of seven or four
        // cells, much harder to cut loose than a bunny cage.
        const std::vector<int> cages = cageKindsFor(r);
        for (int i = 0; i < r.targets; ++i) {
            const int kind = cages[size_t(draw.below(int(cages.size())))];
            const bool big = std::any_of(kinds.begin(), kinds.end(), [](int k) { return isBigBubble(k); });
            kinds.push_back(isBigBubble(kind) && big ? kind::BunnyCage : kind);
        }
        // Big ones first, while the lowest rows are still free.
        std::stable_sort(kinds.begin(), kinds.end(), [](int a, int b) { return isBigBubble(a) && !isBigBubble(b); });
    }
    std::vector<bool> taken(level.cells.size(), false);
    const int lowest = r.rows - 1;
    for (int kind : kinds) {
        // Big bubbles hang in the lowest rows, where least holds them up.
        const int highest = isBigBubble(kind) && !r.reapers ? std::max(2, lowest - 3) : std::max(2, r.rows / 2);
        std::vector<Cell> spots;
        for (int row = highest; row <= lowest; ++row)
            for (int c = 0; c < level.columns(); ++c) spots.push_back({row, c});
        draw.shuffle(spots);
        bool placed = false;
        for (Cell at : spots) {
            const std::vector<Cell> cells = footprint(level, kind, at);
            if (cells.empty()) continue;
            if (std::any_of(cells.begin(), cells.end(),
                            [&](Cell c) { return c.row < 1 || taken[size_t(c.row * level.columns() + c.column)]; }))
                continue;
            // Hung from above: some cell over the footprint holds a bubble.
            bool hangs = false;
            for (Cell c : cells)
                for (int d : {1, 2}) {
                    const Cell up = neighbourOf(c, d);
                    if (std::find(cells.begin(), cells.end(), up) == cells.end() && isFilled(level, up)) hangs = true;
                }
            if (!hangs) continue;
            for (Cell c : cells) {
                level.set(c, kind::Empty);
                taken[size_t(c.row * level.columns() + c.column)] = true;
            }
            // Keep a margin around the footprint free of other big bubbles.
            for (Cell c : cells)
                for (Cell n : neighboursOf(c))
                    if (level.isInside(n)) taken[size_t(n.row * level.columns() + n.column)] = true;
            level.set(at, kind);
            placed = true;
            break;
        }
        if (!placed) return false;
    }
    return true;
}

LevelFile attempt(const LevelRecipe& r, Draw& draw) {
    LevelFile level;
    level.type = r.type;
    level.moves = estimatedMoves(r);
    const std::vector<int> colours = palette(r, draw);
    if (r.type == 3)
        shapeRotating(level, r, draw);
    else
        shapeScrolling(level, r, draw);
    colourCells(level, filledCells(level), colours, r.clustering, draw);
    if (r.type == 3) level.set(pivotCell(r), kind::Anchor);
    if (!placeTargets(level, r, draw)) return {};
    placeSpecials(level, r, draw);
    return level;
}

}  // namespace

int estimatedMoves(const LevelRecipe& r) {
    if (r.type == 3) return 16 + 3 * r.rows + 2 * r.colours;
    return 14 + r.rows + 2 * r.colours + 3 * r.targets;
}

LevelFile generateLevel(const LevelRecipe& r, uint32_t seed) {
    Draw draw(seed * 2654435761u ^ uint32_t(r.number) * 40503u);
    for (int i = 0; i < kAttempts; ++i) {
        LevelFile level = attempt(r, draw);
        if (!level.cells.empty() && !hasErrors(checkLevel(level))) return level;
    }
    // Every recipe is made to succeed long before this: a plain level of its type.
    LevelRecipe plain = r;
    plain.specials.clear();
    plain.targets = std::min(plain.targets, 1);
    return attempt(plain, draw);
}

}  // namespace levels
