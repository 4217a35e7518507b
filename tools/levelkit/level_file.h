#pragma once
// Level files for the tools: the game's own LevelFile (game/board/level_file.h),
// read strictly, and written in the form the game's files use.

#include <string>
#include <variant>

#include "game/board/level_file.h"
#include "tools/levelkit/hex_grid.h"

namespace levels {

using ::columnsFor;
using ::LevelFile;

// The level, or a message naming what is wrong with the text. Reads what the
// game reads (text after the last "}" is ignored), with the game's reader,
// but is strict about types: every member must be present and hold integers.
std::variant<LevelFile, std::string> parseLevelFile(const std::string& text);
// The file, or a message; the message names the path.
std::variant<LevelFile, std::string> loadLevelFile(const std::string& path);
// One line of JSON in the form the game's files use.
std::string formatLevelFile(const LevelFile& level);
// Writes the file; false (and a message) when it cannot be written.
bool saveLevelFile(const LevelFile& level, const std::string& path, std::string& error);

// "levelData" + number + ".json", as the game names its level files.
std::string levelFileName(int number);

}  // namespace levels
