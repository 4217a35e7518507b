/*
 * Checks a level in stages and gathers the findings in one Report. checkLevelText parses the text
 * and hands the level to checkLevel, which settles the column count, the moves and the whole rows,
 * then the kinds, and only then calls checkBigBubbles and checkTargets. Later stages rely on
 * earlier ones: the cell arithmetic needs a column count above zero and full rows, so a failure
 * there returns early with what was found so far.
 */
#include "tools/levelkit/level_check.h"

#include <algorithm>

#include "tools/levelkit/kinds.h"

namespace levels {

namespace {

// Empty top cells of a clear-the-top level count as cleared from the start;
// its target is 7 to 10 of them, drawn when the level starts.
constexpr int kLeastClearTopTarget = 7;
constexpr int kMostClearTopTarget = 10;

// Rows and columns are printed as stored, counted from 0.
std::string where(Cell c) { return "(row " + std::to_string(c.row) + ", column " + std::to_string(c.column) + ")"; }

struct Report {
    std::vector<Problem> problems;
    void error(std::string m) { problems.push_back({Problem::Severity::Error, std::move(m)}); }
    void warning(std::string m) { problems.push_back({Problem::Severity::Warning, std::move(m)}); }
};

// Goes row by row from the top, left to right; checkTargets relies on that order when it takes the
// first anchor as the pivot.
std::vector<Cell> cellsOfKind(const LevelFile& level, bool (*pick)(int)) {
    std::vector<Cell> out;
    for (int r = 0; r < level.rows(); ++r)
        for (int c = 0; c < level.columns(); ++c)
            if (pick(level.at({r, c}))) out.push_back({r, c});
    return out;
}

bool isAnchorKind(int k) { return k == kind::Anchor; }
bool isReaperKind(int k) { return k == kind::Reaper; }
// Spelled and frozen bubbles count too, since matchColour gives them a colour.
bool isColourKind(int k) { return matchColour(k) >= 0; }

// Kinds that, in the top row (which holds the grid up and never falls), no
// match takes away: a top cell only counts as cleared when a burst empties it.
bool staysInTheTopRow(int k) {
    // Frozen colours are not in this list, so they count as clearable.
    return k == kind::Stone || k == kind::Anchor || k == kind::Lazy || k == kind::Gear || isCage(k) ||
           k == kind::Reaper || (k >= kind::Spelled && k < kind::Spelled + kind::kColourCount);
}

// Big bubbles cover cells around them: those cells must lie in the grid and
// belong to no other big bubble.
void checkBigBubbles(const LevelFile& level, Report& report) {
    // For each cell, the index in bigs of the bubble that holds it, or -1 for none.
    std::vector<int> owner(level.cells.size(), -1);
    const std::vector<Cell> bigs = cellsOfKind(level, isBigBubble);
    // All centres are entered before any covered cell, so a bubble reaching over the centre of a
    // later one is caught as well.
    for (size_t i = 0; i < bigs.size(); ++i) owner[size_t(bigs[i].row * level.columns() + bigs[i].column)] = int(i);
    for (size_t i = 0; i < bigs.size(); ++i) {
        const Cell b = bigs[i];
        const std::string name = kindName(level.at(b)) + " at " + where(b);
        for (Cell c : coveredCells(level.at(b), b)) {
            if (!level.isInside(c)) {
                report.error(name + " does not fit: its cell " + where(c) + " is outside the grid");
                continue;
            }
            int& o = owner[size_t(c.row * level.columns() + c.column)];
            if (o >= 0 && o != int(i)) {
                report.error(name + " overlaps the " + kindName(level.at(bigs[size_t(o)])) + " at " +
                             where(bigs[size_t(o)]) + " in " + where(c));
                // The first claim stands, so a third bubble reaching this cell is reported against
                // the same holder.
                continue;
            }
            o = int(i);
        }
    }
}

void checkTargets(const LevelFile& level, Report& report) {
    if (level.type == 2 && cellsOfKind(level, isCage).empty())
        report.error("a free-the-bunny level (type 2) needs a bunny cage, big cage or base to free");
    if (level.type == 1 && cellsOfKind(level, isReaperKind).empty() && level.rows() > 0) {
        int emptyTop = 0, staying = 0;
        for (int c = 0; c < level.columns(); ++c) {
            emptyTop += level.at({0, c}) == kind::Empty;
            staying += staysInTheTopRow(level.at({0, c}));
        }
        // With 7 empty cells the smallest target is already met; 6 still leave one to clear.
        if (emptyTop >= kLeastClearTopTarget)
            report.error("the top row has " + std::to_string(emptyTop) +
                         " empty cells: the target (7 to 10 clear top cells) can be met before the first shot");
        // Empty cells count as cleared, so only the staying ones are taken off: in a row of 11,
        // one leaves 10 and passes, two leave 9 and are reported.
        if (level.columns() - staying < kMostClearTopTarget)
            report.error("the top row holds " + std::to_string(staying) +
                         " bubbles that no match clears: a target of up to 10 clear top cells can be out of reach");
    }
    if (level.type == 3) {
        const std::vector<Cell> anchors = cellsOfKind(level, isAnchorKind);
        if (anchors.empty()) {
            report.error("a rotating level (type 3) needs an anchor (12) as its pivot");
            return;
        }
        const Cell pivot = anchors.front();
        const auto around = neighboursOf(pivot);
        if (std::none_of(around.begin(), around.end(), [&](Cell c) { return level.at(c) != kind::Empty; }))
            report.error("the pivot at " + where(pivot) + " has no neighbours: the first burst wins the level");
        for (Cell c : around) {
            const int k = level.at(c);
            // This and the spelled case are warnings, so on their own they leave hasErrors false.
            if (k == kind::Gear)
                report.warning("the gear at " + where(c) + " beside the pivot turns the pivot out of its cell");
            if (k >= kind::Spelled && k < kind::Spelled + kind::kColourCount)
                report.warning("the spelled bubble at " + where(c) + " beside the pivot stays through every match");
        }
    }
    if (cellsOfKind(level, isColourKind).empty()) report.error("the grid holds no colour bubble to match");
}

}  // namespace

bool hasErrors(const std::vector<Problem>& problems) {
    return std::any_of(problems.begin(), problems.end(),
                       [](const Problem& p) { return p.severity == Problem::Severity::Error; });
}

std::vector<Problem> checkLevel(const LevelFile& level) {
    Report report;
    const std::string unplayable = unplayableReason(level);
    // Must come before the modulo and division below, which would otherwise divide by zero.
    if (level.columns() == 0) {
        report.error(unplayable);
        return report.problems;
    }
    // Does not return, so a bad move count is listed together with later findings.
    if (level.moves < 1)
        report.error("\"move\" is " + std::to_string(level.moves) + "; a level needs at least one move");
    if (!unplayable.empty()) {
        report.error(unplayable);
        return report.problems;
    }
    const int columns = level.columns();
    if (level.cells.size() % size_t(columns) != 0) {
        report.error("\"a\" holds " + std::to_string(level.cells.size()) + " cells, not a whole number of rows of " +
                     std::to_string(columns) + " (type " + std::to_string(level.type) + ")");
        return report.problems;
    }
    bool kindsKnown = true;
    for (size_t i = 0; i < level.cells.size(); ++i) {
        const int k = level.cells[i];
        if (k == kind::Empty || isKnownKind(k)) continue;
        // The kind is turned back into its file value, so that the message shows the number the
        // file holds. With 11 columns, index 25 is row 2, column 3.
        report.error("unknown kind " + std::to_string(fileValueOfKind(k)) + " at " +
                     where({int(i) / columns, int(i) % columns}));
        kindsKnown = false;
    }
    // The loop runs to its end first, so one pass lists every unknown kind.
    if (!kindsKnown) return report.problems;
    checkBigBubbles(level, report);
    checkTargets(level, report);
    return report.problems;
}

std::vector<Problem> checkLevelText(const std::string& text) {
    auto parsed = parseLevelFile(text);
    // Without a parsed level there is nothing more to check, so the parser's message is the only
    // problem returned.
    if (auto* error = std::get_if<std::string>(&parsed)) return {{Problem::Severity::Error, *error}};
    return checkLevel(std::get<LevelFile>(parsed));
}

}  // namespace levels
