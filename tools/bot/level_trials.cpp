/*
 * Runs every level with every seed as one flat batch, then cuts the flat results back into one
 * record per level. Both passes loop over levels outside and seeds inside; that shared order is
 * all that ties a result to its level and seed, so change the two together.
 */
#include "tools/bot/level_trials.h"

#include <algorithm>

#include "tools/bot/game_pool.h"
#include "tools/levelkit/level_file.h"

namespace bot {

int LevelTrials::wins() const {
    return int(std::count_if(games.begin(), games.end(), [](const GameResult& g) { return g.won; }));
}

std::string levelFileOf(const BotOptions& options, int level) {
    return options.levelsDir + "/" + levels::levelFileName(level);
}

std::vector<LevelTrials> playTrials(const std::vector<int>& levels, const std::vector<std::string>& files, Range seeds,
                                    double noise, bool stopAtTarget, const BotOptions& options) {
    std::vector<PlaySettings> games;
    for (size_t i = 0; i < levels.size(); ++i)
        for (int seed = seeds.first; seed <= seeds.last; ++seed)
            games.push_back({levels[i], files[i], uint32_t(seed), noise, options.resources, {}, 0.25f, stopAtTarget});
    const std::vector<GameResult> results = playAll(games, options.jobs);
    std::vector<LevelTrials> out;
    size_t k = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        LevelTrials t{levels[i], files[i], {}, {}};
        // k runs on across levels: with seeds 1 to 3, the first level takes results 0 to 2 and the
        // second 3 to 5.
        for (int seed = seeds.first; seed <= seeds.last; ++seed, ++k) {
            t.seeds.push_back(uint32_t(seed));
            t.games.push_back(results[k]);
        }
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace bot
