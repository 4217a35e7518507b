#pragma once
// Many games of many levels: every level of a range over every seed of a
// range, played side by side. The commands that measure levels build on it.

#include <string>
#include <vector>

#include "tools/bot/bot_options.h"
#include "tools/bot/level_player.h"

namespace bot {

struct LevelTrials {
    int level = 0;
    std::string file;  // the file that was played
    std::vector<uint32_t> seeds;
    std::vector<GameResult> games;  // one a seed, in seed order

    int wins() const;
};

// Plays each level's file (files[i] for levels[i]) once a seed.
std::vector<LevelTrials> playTrials(const std::vector<int>& levels, const std::vector<std::string>& files, Range seeds,
                                    double noise, bool stopAtTarget, const BotOptions& options);

// The level files of a range of levels in the options' folder.
std::string levelFileOf(const BotOptions& options, int level);

}  // namespace bot
