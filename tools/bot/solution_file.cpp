/*
 * Turns a played game into three text files whose names share a stem made from the level number.
 * The options string comes from one function for both the script's header and the options file, so
 * the two agree. The files are written in turn and the first failure stops the rest, leaving those
 * already written in place.
 */
#include "tools/bot/solution_file.h"

#include <cstdio>
#include <fstream>

namespace bot {

namespace {

std::string padded(int level) {
    char name[16];
    // The width is a minimum: 7 gives level007, while 1234 keeps all its digits as level1234.
    std::snprintf(name, sizeof name, "level%03d", level);
    return name;
}

bool writeText(const std::string& path, const std::string& text, std::string& error) {
    // Binary mode keeps line ends the same on every platform, and trunc replaces an earlier
    // solution.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    if (!out) error = path + ": cannot be written";
    return bool(out);
}

}  // namespace

std::string solutionScriptName(int level) { return padded(level) + ".txt"; }
std::string solutionArgsName(int level) { return padded(level) + ".args"; }
std::string solutionStatesName(int level) { return padded(level) + ".states"; }

std::string solutionArgs(const Solution& s) {
    std::string cannon;
    // The comma goes before each colour but the first: 3, 1 and 2 become "3,1,2".
    for (size_t i = 0; i < s.game.cannon.size(); ++i) cannon += (i ? "," : "") + std::to_string(s.game.cannon[i]);
    return "--seed " + std::to_string(s.seed) + " --level " + std::to_string(s.level) + " --cannon " + cannon;
}

std::string solutionScript(const Solution& s) {
    std::string text = "# Level " + std::to_string(s.level) + ", seed " + std::to_string(s.seed) + ": " +
                       (s.game.won ? "won" : "lost") + " with " + std::to_string(s.game.shots) + " of " +
                       std::to_string(s.game.moves) + " moves, " + std::to_string(s.game.stars) + " stars.\n";
    text += "# quillmere --headless " + solutionArgs(s) + " --script " + solutionScriptName(s.level) + "\n";
    for (const std::string& line : s.game.script) text += line + "\n";
    return text;
}

bool writeSolution(const Solution& s, const std::string& dir, std::string& error) {
    std::string states;
    for (const std::string& line : s.game.states) states += line + "\n";
    return writeText(dir + "/" + solutionScriptName(s.level), solutionScript(s), error) &&
           writeText(dir + "/" + solutionArgsName(s.level), solutionArgs(s) + "\n", error) &&
           writeText(dir + "/" + solutionStatesName(s.level), states, error);
}

}  // namespace bot
