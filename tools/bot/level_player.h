#pragma once
// Plays one level to its end through the real game: every move is chosen
// from predicted landings (see shot_choice.h), optionally with noise on the
// aim the way a person's hand shakes, and fired by touch. What was played is
// kept as a quillmere script with the cannon colours it needs.

#include <cstdint>
#include <string>
#include <vector>

namespace bot {

struct PlaySettings {
    int level = 1;
    std::string levelFile;    // the level to play; empty: the level's own file in the resources
    uint32_t seed = 1;        // seeds the game's shared generator and the bot's own
    double noiseDegrees = 0;  // standard deviation of the aim noise
    std::string resourceRoot;
    std::string dataDir;
    float angleStep = 0.25f;  // of the sweep of candidate angles
    // Stop as soon as the target is reached instead of waiting for the result page.
    bool stopAtTarget = false;
};

struct GameResult {
    bool started = false;
    bool won = false;
    int shots = 0;  // moves used
    int moves = 0;  // moves the level gives
    int stars = 0;
    int score = 0;
    long frames = 0;
    std::vector<int> cannon;          // --cannon list for the replay
    std::vector<std::string> script;  // the replay's commands
    // The state lines the replay prints: the level as the last shot left it,
    // then the result page.
    std::vector<std::string> states;
};

GameResult playLevel(const PlaySettings& settings);

// The colours the game's census would report when the level starts: the
// first two cannon bubbles are drawn from them.
std::vector<int> startingColours(const std::string& levelFile);

}  // namespace bot
