// bot curve: the noisy bot's games on every level, as the difficulty table.

#include <cstdio>
#include <fstream>

#include "tools/bot/bot_commands.h"
#include "tools/bot/level_trials.h"
#include "tools/levelkit/difficulty_table.h"
#include "tools/levelkit/level_file.h"
#include "tools/levelkit/planet_recipes.h"

namespace bot {

// Plays all the chosen levels in one batch, reduces each level's games to a table row, then writes
// the table and checks it against the curve's rules. The table is written even when rules are
// broken; a breach shows in the exit status.
int runCurve(const BotOptions& o) {
    const double noise = o.noiseGiven ? o.noise : kCurveNoise;
    const Range seeds = o.seedsGiven ? o.seeds : kCurveSeeds;
    std::vector<int> numbers;
    std::vector<std::string> files;
    for (int n = o.levels.first; n <= o.levels.last; ++n) {
        numbers.push_back(n);
        files.push_back(levelFileOf(o, n));
    }
    const std::vector<LevelTrials> trials = playTrials(numbers, files, seeds, noise, false, o);
    std::vector<levels::CurveRow> rows;
    for (const LevelTrials& t : trials) {
        levels::CurveRow row;
        row.level = t.level;
        row.planned = levels::plannedWinRate(t.level);
        // A level file that does not load leaves the row's type and moves at their defaults; its
        // games are still counted.
        if (auto parsed = levels::loadLevelFile(t.file); auto* level = std::get_if<levels::LevelFile>(&parsed)) {
            row.type = level->type;
            row.moves = level->moves;
        }
        row.games = int(t.games.size());
        double moves = 0, stars = 0;
        for (const GameResult& g : t.games) {
            // Lost games count in row.games but not in the means: 48 wins taking 1200 shots in all
            // give a mean of 25, however many games were lost.
            if (!g.won) continue;
            ++row.wins;
            moves += g.shots;
            stars += g.stars;
        }
        // Without a win there is nothing to divide by, and the means keep their defaults.
        if (row.wins) {
            row.meanMoves = moves / row.wins;
            row.meanStars = stars / row.wins;
        }
        rows.push_back(row);
    }
    const std::string out = o.out.empty() ? o.levelsDir + "/difficulty.tsv" : o.out;
    std::ofstream(out, std::ios::binary | std::ios::trunc) << levels::formatCurveTable(rows);
    std::printf("wrote %s: %zu levels, %d seeds each, %.1f degrees of noise\n", out.c_str(), rows.size(),
                seeds.last - seeds.first + 1, noise);
    for (int planet = 1; planet <= 6; ++planet) {
        const levels::PlanetSummary s = levels::summarizePlanet(rows, planet);
        // Planets with no measured level, as when --levels covers only part of the range, print
        // nothing.
        if (s.levels)
            std::printf("planet %d: win rate lowest %.0f %%, mean %.0f %%\n", planet, s.lowest * 100, s.mean * 100);
    }
    const std::vector<std::string> breaches = levels::curveBreaches(rows);
    for (const std::string& b : breaches) std::printf("breach: %s\n", b.c_str());
    return breaches.empty() ? 0 : 1;
}

}  // namespace bot
