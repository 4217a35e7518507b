// bot calibrate: each level's moves, set from the noisy bot's games so that
// it wins about as often as the level is planned for and so that the curve
// holds to its rules (see levels::curveBreaches). A generated level the bot
// cannot win often enough even with every move it may have is made again
// with more ease (planet_recipes.h), until it can; the eases given are kept
// in ease.tsv beside the levels, where the generator finds them.

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/bot/bot_commands.h"
#include "tools/bot/level_copies.h"
#include "tools/bot/level_trials.h"
#include "tools/levelkit/level_file.h"
#include "tools/levelkit/level_generator.h"
#include "tools/levelkit/planet_recipes.h"

namespace bot {

namespace {

constexpr int kDefaultMoveCap = 99;
// No level is given fewer moves than this, however quickly the bot wins it,
// and a level that needs more than kMostMoves is made again with more ease
// (when it has some left): playing that long is no fun.
constexpr int kLeastMoves = 10;
constexpr int kMostMoves = 60;
// The curve's rules (see levels::curveBreaches) with room to spare: the curve
// is measured on other seeds than these games, and a rate from a few dozen
// games is only so sure.
constexpr double kLowest = 0.33, kFirstPlanetLowest = 0.88, kLargestFall = 0.20, kAbovePlan = 0.06;
// A few unlucky games may be lost, or the easiest levels would need every move.
constexpr double kHighestWanted = 0.97;

struct Calibrated {
    int number = 0;
    levels::LevelFile file;
    int ease = 0;
    int movesBefore = 0;
    std::vector<int> need;  // moves each game needed, sorted; INT_MAX for games never won
    bool kept = false;
    // Set by the forward pass:
    int moves = 0;
    double rate = 0;
    bool reached = true;
};

std::vector<int> movesNeeded(const LevelTrials& t) {
    std::vector<int> need;
    for (const GameResult& g : t.games) need.push_back(g.won ? g.shots : INT_MAX);
    std::sort(need.begin(), need.end());
    return need;
}

// The share of games won with `moves` moves: every game that needed no more.
double rateWith(const std::vector<int>& need, int moves) {
    if (need.empty()) return 0;
    return double(std::upper_bound(need.begin(), need.end(), moves) - need.begin()) / double(need.size());
}

// From the first level to the last: the fewest moves that give each level
// its planned rate, no less than the floors and no steeper a fall than allowed.
void forwardPass(std::vector<Calibrated>& levels, int cap) {
    double previous = -1;
    for (Calibrated& c : levels) {
        if (c.kept) {
            c.moves = c.file.moves;
        } else {
            double wanted = std::min(kHighestWanted, std::max(levels::plannedWinRate(c.number) + kAbovePlan,
                                                              c.number <= 60 ? kFirstPlanetLowest : kLowest));
            if (previous >= 0) wanted = std::max(wanted, previous - kLargestFall);
            c.moves = kLeastMoves;
            while (c.moves < cap && rateWith(c.need, c.moves) < wanted - 1e-9) ++c.moves;
            c.reached =
                rateWith(c.need, c.moves) >= wanted - 1e-9 && (c.moves <= kMostMoves || c.ease >= levels::kMostEase);
        }
        c.rate = rateWith(c.need, c.moves);
        previous = c.rate;
    }
}

levels::EaseTable readEase(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = levels::parseEaseTable(text.str());
    if (auto* table = std::get_if<levels::EaseTable>(&parsed)) return *table;
    return {};
}

}  // namespace

int runCalibrate(const BotOptions& o) {
    const double noise = o.noiseGiven ? o.noise : kCurveNoise;
    const Range seeds = o.seedsGiven ? o.seeds : kCalibrationSeeds;
    const int cap = o.moves > 0 ? o.moves : kDefaultMoveCap;
    const std::string easePath = o.levelsDir + "/ease.tsv";
    levels::EaseTable ease = readEase(easePath);
    LevelCopies copies;

    std::vector<Calibrated> levels;
    for (int n = o.levels.first; n <= o.levels.last; ++n) {
        auto parsed = levels::loadLevelFile(levelFileOf(o, n));
        if (auto* error = std::get_if<std::string>(&parsed)) {
            std::fprintf(stderr, "bot: %s\n", error->c_str());
            return 1;
        }
        Calibrated c;
        c.number = n;
        c.file = std::get<levels::LevelFile>(parsed);
        c.movesBefore = c.file.moves;
        c.kept = o.keeps(n);
        c.ease = ease.count(n) ? ease[n] : 0;
        levels.push_back(std::move(c));
    }

    // Plays the given levels' current grids with every move they may have.
    auto measure = [&](const std::vector<size_t>& which) {
        std::vector<int> numbers;
        std::vector<std::string> files;
        for (size_t i : which) {
            // The grid may be a new one that is not in the level file yet.
            levels::LevelFile copy = levels[i].file;
            copy.moves = cap;
            std::string error;
            const std::string path = copies.save(copy, error);
            if (path.empty()) return false;
            numbers.push_back(levels[i].number);
            files.push_back(path);
        }
        // Whole games, to the result page: a level that reaches its target
        // but never ends is not won.
        const std::vector<LevelTrials> trials = playTrials(numbers, files, seeds, noise, false, o);
        for (size_t k = 0; k < which.size(); ++k) levels[which[k]].need = movesNeeded(trials[k]);
        return true;
    };

    std::vector<size_t> all(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) all[i] = i;
    if (!measure(all)) {
        std::fprintf(stderr, "bot: cannot write the level copies\n");
        return 1;
    }
    for (;;) {
        forwardPass(levels, cap);
        std::vector<size_t> again;
        for (size_t i = 0; i < levels.size(); ++i) {
            Calibrated& c = levels[i];
            if (c.reached || c.kept || c.ease >= levels::kMostEase) continue;
            ++c.ease;
            c.file = levels::generateLevel(levels::recipeFor(c.number, c.ease), levels::kLevelSeed);
            std::printf("level %d: too hard; made again with ease %d\n", c.number, c.ease);
            again.push_back(i);
        }
        if (again.empty()) break;
        if (!measure(again)) {
            std::fprintf(stderr, "bot: cannot write the level copies\n");
            return 1;
        }
    }

    std::printf("%6s %8s %7s %7s %5s %7s\n", "level", "planned", "moves", "before", "ease", "rate");
    int unreachable = 0;
    for (Calibrated& c : levels) {
        if (!c.kept) {
            c.file.moves = c.moves;
            std::string error;
            if (!levels::saveLevelFile(c.file, levelFileOf(o, c.number), error)) {
                std::fprintf(stderr, "bot: %s\n", error.c_str());
                return 1;
            }
            ease[c.number] = c.ease;
        }
        if (!c.reached || c.moves > kMostMoves) {
            std::printf("level %d: won %.0f %% of the time with %d moves, even with the most ease\n", c.number,
                        c.rate * 100, c.moves);
            unreachable += !c.reached;
        }
        std::printf("%6d %7.0f%% %7d %7d %5d %6.0f%%%s\n", c.number, levels::plannedWinRate(c.number) * 100, c.moves,
                    c.movesBefore, c.ease, c.rate * 100, c.kept ? "  (kept)" : "");
    }
    std::ofstream(easePath, std::ios::binary | std::ios::trunc) << levels::formatEaseTable(ease);
    std::printf("%zu levels calibrated with %d seeds at %.1f degrees of noise; %d could not reach their rate\n",
                levels.size(), seeds.last - seeds.first + 1, noise, unreachable);
    return unreachable ? 1 : 0;
}

}  // namespace bot
