// bot solve: a winning replay for every level, written beside the levels.
// Each level is first played without aim noise over a few seeds; a level no
// such game wins is played with noise over more seeds. The win with the
// fewest frames is kept, so that the replays stay short.

#include <cstdio>
#include <filesystem>

#include "tools/bot/bot_commands.h"
#include "tools/bot/level_trials.h"
#include "tools/bot/solution_file.h"

namespace bot {

namespace {

constexpr Range kCleanSeeds{1, 4};
constexpr Range kNoisySeeds{1, 24};
constexpr double kSecondNoise = 1.5;

// The shortest win of the trials, or null.
const GameResult* shortestWin(const LevelTrials& t, uint32_t& seed) {
    const GameResult* best = nullptr;
    for (size_t i = 0; i < t.games.size(); ++i)
        if (t.games[i].won && (!best || t.games[i].frames < best->frames)) {
            best = &t.games[i];
            seed = t.seeds[i];
        }
    return best;
}

}  // namespace

int runSolve(const BotOptions& o) {
    const std::string dir = o.out.empty() ? o.levelsDir + "/solutions" : o.out;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::vector<int> numbers;
    std::vector<std::string> files;
    for (int n = o.levels.first; n <= o.levels.last; ++n) {
        numbers.push_back(n);
        files.push_back(levelFileOf(o, n));
    }
    std::vector<LevelTrials> trials = playTrials(numbers, files, kCleanSeeds, 0, false, o);

    std::vector<int> retry;
    std::vector<std::string> retryFiles;
    for (const LevelTrials& t : trials) {
        uint32_t seed = 0;
        if (!shortestWin(t, seed)) {
            retry.push_back(t.level);
            retryFiles.push_back(t.file);
        }
    }
    if (!retry.empty()) {
        const std::vector<LevelTrials> second = playTrials(retry, retryFiles, kNoisySeeds, kSecondNoise, false, o);
        for (const LevelTrials& t : second)
            for (LevelTrials& first : trials)
                if (first.level == t.level) first = t;
    }

    int written = 0;
    long frames = 0;
    std::vector<int> unsolved;
    for (const LevelTrials& t : trials) {
        uint32_t seed = 0;
        const GameResult* win = shortestWin(t, seed);
        if (!win) {
            unsolved.push_back(t.level);
            continue;
        }
        std::string error;
        if (!writeSolution({t.level, seed, *win}, dir, error)) {
            std::fprintf(stderr, "bot: %s\n", error.c_str());
            return 1;
        }
        ++written;
        frames += win->frames;
    }
    std::printf("wrote %d solutions into %s (%.1f s of play a level on average)\n", written, dir.c_str(),
                written ? double(frames) / written / 60 : 0.0);
    for (int n : unsolved) std::printf("level %d: no game won; no solution written\n", n);
    return unsolved.empty() ? 0 : 1;
}

}  // namespace bot
