#pragma once
// A level file as the game reads it: {"leveltype":T,"target":N,"move":M,"a":[...]}
// with the grid row after row from the top, 11 columns for types 1 and 2 and
// 15 for type 3. Cells hold kind codes here (kind::Empty for an empty cell);
// reading and writing translate to and from file values.

#include <string>
#include <variant>
#include <vector>

#include "tools/levelkit/hex_grid.h"

namespace levels {

struct LevelFile {
    int type = 1;
    int target = 0;
    int moves = 0;
    // Kind codes, row-major; a whole number of rows of columnsFor(type).
    std::vector<int> cells;

    int columns() const;
    int rows() const;
    bool isInside(Cell c) const;
    int at(Cell c) const;  // kind::Empty outside the grid
    void set(Cell c, int kind);
};

// 11 for the scrolling types 1 and 2, 15 for the rotating type 3, 0 otherwise.
int columnsFor(int type);

// The level, or a message naming what is wrong with the text. Reads what the
// game reads (text after the last "}" is ignored) but is strict about types:
// every member must be present and hold integers.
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
