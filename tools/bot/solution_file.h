#pragma once
// A solution replay: the quillmere script of a winning game, beside the
// level files as solutions/levelNNN.txt, with the program's options for it
// in solutions/levelNNN.args (one line: --seed N --level N --cannon LIST).
// The script's header comment repeats the options and the game's tally;
// solutions/levelNNN.states holds the state lines the replay must print.

#include <string>

#include "tools/bot/level_player.h"

namespace bot {

struct Solution {
    int level = 0;
    uint32_t seed = 0;
    GameResult game;
};

// "level007.txt" and "level007.args".
std::string solutionScriptName(int level);
std::string solutionArgsName(int level);
std::string solutionStatesName(int level);
// The options quillmere needs to replay it (without --headless and --script).
std::string solutionArgs(const Solution& s);
std::string solutionScript(const Solution& s);
// Writes both files into dir; false and a message when one cannot be written.
bool writeSolution(const Solution& s, const std::string& dir, std::string& error);

}  // namespace bot
