#pragma once
// The difficulty curve as a table: the noisy bot's games on every level, one
// tab-separated row a level under a header line.

#include <string>
#include <variant>
#include <vector>

namespace levels {

struct CurveRow {
    int level = 0;
    int type = 0;
    int moves = 0;  // moves the level gives
    int games = 0;
    int wins = 0;
    double meanMoves = 0;  // moves used, over the games won
    double meanStars = 0;  // over the games won
    double planned = 0;    // the win rate the level was made for

    int planet() const { return (level - 1) / 60 + 1; }
    double winRate() const { return games > 0 ? double(wins) / games : 0; }
};

std::string formatCurveTable(const std::vector<CurveRow>& rows);
// The rows, or a message naming the line that does not read.
std::variant<std::vector<CurveRow>, std::string> parseCurveTable(const std::string& text);

// What the curve must hold to: no level under 25 %, the first planet at 80 %
// or more, no fall of more than 30 points from a level to the next. One line
// for each breach; empty when it holds.
std::vector<std::string> curveBreaches(const std::vector<CurveRow>& rows);

// One planet's levels in the rows: how many, the lowest and the mean win rate.
struct PlanetSummary {
    int levels = 0;
    double lowest = 1, mean = 0;
};
PlanetSummary summarizePlanet(const std::vector<CurveRow>& rows, int planet);

}  // namespace levels
