/*
 * Turns level text into a LevelFile and back; loading and saving wrap the parser and formatter,
 * and put the path before their messages.
 */
#include "tools/levelkit/level_file.h"

#include <fstream>
#include <sstream>

#include "tools/levelkit/kinds.h"

namespace levels {

std::variant<LevelFile, std::string> parseLevelFile(const std::string& text) {
    LevelFileReading reading = readLevelText(text);
    // An empty problem means success, so the level is dereferenced only after this test.
    if (!reading.problem.empty()) return reading.problem;
    return std::move(*reading.level);
}

std::variant<LevelFile, std::string> loadLevelFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + ": cannot be read";
    std::stringstream text;
    // An empty file sets the failbit on text, but str() still yields "", which goes to the parser.
    text << in.rdbuf();
    auto parsed = parseLevelFile(text.str());
    if (auto* error = std::get_if<std::string>(&parsed)) return path + ": " + *error;
    return parsed;
}

std::string formatLevelFile(const LevelFile& level) {
    std::string out = "{\"leveltype\":" + std::to_string(level.type) + ",\"target\":" + std::to_string(level.target) +
                      ",\"move\":" + std::to_string(level.moves) + ",\"a\":[";
    for (size_t i = 0; i < level.cells.size(); ++i) {
        if (i) out += ',';
        // Cells hold kind codes, so each is turned back into its file value.
        out += std::to_string(fileValueOfKind(level.cells[i]));
    }
    return out + "]}\n";
}

bool saveLevelFile(const LevelFile& level, const std::string& path, std::string& error) {
    // Opening empties an existing file, before anything is written.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << formatLevelFile(level);
    if (!out) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

// No zero padding: 7 gives levelData7.json.
std::string levelFileName(int number) { return "levelData" + std::to_string(number) + ".json"; }

}  // namespace levels
