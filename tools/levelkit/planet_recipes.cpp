#include "tools/levelkit/planet_recipes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tools/levelkit/kinds.h"

namespace levels {

namespace {

// The order of types over twelve levels: mostly clear-the-top, with
// free-the-bunny and rotating levels among them, and reapers now and then.
struct Slot {
    int type;
    bool reapers;
};
constexpr Slot kTypeCycle[12] = {{1, false}, {1, false}, {2, false}, {1, false}, {3, false}, {1, true},
                                 {2, false}, {1, false}, {1, false}, {3, false}, {2, false}, {1, true}};

// A planet's own kinds and the place on the planet where each first appears.
struct Arrival {
    int kind;
    int from;
};
const std::vector<Arrival>& planetKinds(int planet) {
    static const std::vector<Arrival> kinds[6] = {
        {{kind::Frozen, 0}, {kind::Bomb, 0}, {kind::Lazy, 12}, {kind::Gear, 24}},
        {{kind::Stone, 0}, {kind::Wood, 15}, {kind::Glass, 30}},
        {{kind::Hidden, 0}, {kind::Spelled, 15}, {kind::Rainbow, 30}},
        {{kind::RowEliminator, 0}, {kind::Question, 15}},
        {{kind::Absorber, 0}},
        {},
    };
    return kinds[planet - 1];
}

// The cage kinds a free-the-bunny level may hold on a planet.
std::vector<int> cageKinds(int planet, int place) {
    std::vector<int> out{kind::BunnyCage};
    if (planet >= 4 && (planet > 4 || place >= 10)) out.push_back(kind::BigCage);
    if (planet >= 5 && (planet > 5 || place >= 10)) out.push_back(kind::Base);
    return out;
}

}  // namespace

LevelRecipe recipeFor(int number, int ease) {
    LevelRecipe r;
    r.ease = std::clamp(ease, 0, kMostEase);
    r.number = number;
    r.planet = (number - 1) / 60 + 1;
    r.place = (number - 1) % 60;
    const double t = r.place / 59.0;  // progress across the planet
    r.difficulty = ((r.planet - 1) + t) / 6;
    const Slot slot = kTypeCycle[r.place % 12];
    r.type = slot.type;
    r.reapers = slot.reapers;

    static const int kColours[6] = {3, 4, 4, 5, 5, 5};
    r.colours = kColours[r.planet - 1] + (t > 0.5 ? 1 : 0);
    r.clustering = 0.72 - 0.05 * (r.planet - 1) - 0.1 * t;
    r.holes = 0.02 * (r.planet - 1) * t;
    if (r.type == 3) {
        r.rows = 2 + (r.planet >= 3 ? 1 : 0) + (t > 0.6 ? 1 : 0);
    } else {
        r.rows = 6 + (r.planet - 1) / 2 + int(std::lround(2 * t));
    }
    if (r.type == 2) r.targets = 1 + int(2 * t) + (r.planet >= 3 ? 1 : 0);
    // One reaper a level: the game loses track of a second one once the first is broken.
    if (r.reapers) r.targets = 1;

    // The planet's own kinds, more of them further on; kinds of earlier
    // planets come back a few at a time.
    for (const Arrival& a : planetKinds(r.planet))
        if (r.place >= a.from) r.specials.push_back({a.kind, 1 + int(std::lround(1.5 * t + r.planet / 4.0))});
    for (int earlier = 1; earlier < r.planet && r.ease < 2; ++earlier) {
        const auto& kinds = planetKinds(earlier);
        const Arrival& a = kinds[size_t((number + earlier) % int(kinds.size()))];
        r.specials.push_back({a.kind, r.planet == 6 ? 1 + int(std::lround(t)) : 1});
    }
    if (r.ease > 0) {
        r.colours = std::max(3, r.colours - r.ease);
        r.rows = r.type == 3 ? std::max(2, r.rows - r.ease / 2) : std::max(5, r.rows - r.ease);
        if (r.targets > 1) r.targets = std::max(1, r.targets - r.ease);
        for (KindCount& k : r.specials) k.count = std::max(1, k.count - r.ease);
    }
    return r;
}

std::vector<int> cageKindsFor(const LevelRecipe& r) {
    if (r.ease > 0) return {kind::BunnyCage};
    return cageKinds(r.planet, r.place);
}

std::string formatEaseTable(const EaseTable& table) {
    std::string out = "level\tease\n";
    for (const auto& [level, ease] : table)
        if (ease > 0) out += std::to_string(level) + "\t" + std::to_string(ease) + "\n";
    return out;
}

std::variant<EaseTable, std::string> parseEaseTable(const std::string& text) {
    EaseTable table;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (number == 1) {
            if (line != "level\tease") return std::string("line 1: not the ease table's header");
            continue;
        }
        if (line.empty()) continue;
        std::istringstream fields(line);
        int level = 0, ease = 0;
        std::string rest;
        if (!(fields >> level >> ease) || (fields >> rest) || level < 1 || level > 360 || ease < 0 || ease > kMostEase)
            return "line " + std::to_string(number) + ": not a level and its ease";
        table[level] = ease;
    }
    return table;
}

double plannedWinRate(int number) {
    static const double kStart[6] = {0.97, 0.9, 0.85, 0.8, 0.75, 0.7};
    static const double kEnd[6] = {0.88, 0.66, 0.62, 0.58, 0.54, 0.5};
    const int planet = (number - 1) / 60, place = (number - 1) % 60;
    double rate = kStart[planet] + (kEnd[planet] - kStart[planet]) * place / 59.0;
    if (place % 10 == 0 && place > 0) rate += 0.08;
    return std::min(rate, 0.97);
}

}  // namespace levels
