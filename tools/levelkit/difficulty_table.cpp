/*
 * Writes the difficulty curve as text, reads it back and judges it. The win and game counts carry
 * the truth: the planet and rate columns are there for readers of the table, and parsing discards
 * them, since a row works both out again. The breach and summary functions take rows from either
 * source and compare unrounded rates.
 */
#include "tools/levelkit/difficulty_table.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace levels {

namespace {

constexpr const char* kHeader = "level\tplanet\ttype\tmoves\tgames\twins\twin_rate\tmean_moves\tmean_stars\tplanned";
constexpr double kLowest = 0.25;
constexpr double kFirstPlanetLowest = 0.80;
constexpr double kLargestFall = 0.30;

// Rounds for messages only: 0.248 prints as "25 %" while the comparison still sees it under the
// floor.
std::string percent(double rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", rate * 100);
    return text;
}

}  // namespace

std::string formatCurveTable(const std::vector<CurveRow>& rows) {
    std::string out = std::string(kHeader) + "\n";
    for (const CurveRow& r : rows) {
        // Sized by a first pass: a mean may have hundreds of digits.
        auto print = [&r](char* line, size_t size) {
            return std::snprintf(line, size, "%d\t%d\t%d\t%d\t%d\t%d\t%.3f\t%.1f\t%.2f\t%.2f\n", r.level, r.planet(),
                                 r.type, r.moves, r.games, r.wins, r.winRate(), r.meanMoves, r.meanStars, r.planned);
        };
        std::string line(size_t(print(nullptr, 0)), '\0');
        // The size passed includes the terminator, which lands on the string's own closing null;
        // without the + 1 the newline would be cut off.
        print(line.data(), line.size() + 1);
        out += line;
    }
    return out;
}

std::variant<std::vector<CurveRow>, std::string> parseCurveTable(const std::string& text) {
    std::vector<CurveRow> rows;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (number == 1) {
            // The match is exact, so a changed column name or order is refused before any row is
            // misread.
            if (line != kHeader) return std::string("line 1: not the difficulty table's header");
            continue;
        }
        // Blank lines are skipped but still counted, so messages keep the line numbers of the
        // text.
        if (line.empty()) continue;
        CurveRow r;
        int planet = 0;
        double rate = 0;
        std::istringstream fields(line);
        // Level 360 closes the sixth planet of 60. Wins may not exceed games, which keeps the rate
        // within 0 to 1. The type is not checked here.
        if (!(fields >> r.level >> planet >> r.type >> r.moves >> r.games >> r.wins >> rate >> r.meanMoves >>
              r.meanStars >> r.planned) ||
            r.level < 1 || r.level > 360 || r.games < 0 || r.wins < 0 || r.wins > r.games)
            return "line " + std::to_string(number) + ": does not read as a level's row";
        rows.push_back(r);
    }
    return rows;
}

std::vector<std::string> curveBreaches(const std::vector<CurveRow>& rows) {
    std::vector<std::string> out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const CurveRow& r = rows[i];
        const std::string name = "level " + std::to_string(r.level);
        if (r.winRate() < kLowest) out.push_back(name + " is won " + percent(r.winRate()) + " of the time, under 25 %");
        if (r.planet() == 1 && r.winRate() < kFirstPlanetLowest)
            out.push_back(name + " is on the first planet but won only " + percent(r.winRate()));
        // Only neighbouring rows with consecutive levels are compared, across a planet's border
        // too. The tolerance lets a fall of exactly 30 points pass: 0.9 - 0.6 comes out slightly
        // above 0.3 in floating point.
        if (i > 0 && rows[i - 1].level + 1 == r.level && rows[i - 1].winRate() - r.winRate() > kLargestFall + 1e-9)
            out.push_back(name + " falls from " + percent(rows[i - 1].winRate()) + " to " + percent(r.winRate()));
    }
    return out;
}

PlanetSummary summarizePlanet(const std::vector<CurveRow>& rows, int planet) {
    PlanetSummary s;
    double sum = 0;
    for (const CurveRow& r : rows)
        if (r.planet() == planet) {
            s.lowest = std::min(s.lowest, r.winRate());
            sum += r.winRate();
            ++s.levels;
        }
    // With no rows for the planet the mean stays 0 and the lowest stays 1, so the level count must
    // be looked at first.
    if (s.levels) s.mean = sum / s.levels;
    return s;
}

}  // namespace levels
