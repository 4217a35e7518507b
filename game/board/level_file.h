#pragma once
// A level file: one JSON object, of which these members are read:
//   "leveltype" 1 or 2 (scrolling), 3 (rotating)    "move"   shots
//   "target"    kept, not used for play              "a"      the grid, row after row from the top
// The grid has 11 columns for types 1 and 2 and 15 for type 3. A cell value
// of 0 is an empty cell (kind::Empty here), 9 is colour 0, and every other
// value is its own kind code. Text after the last "}" is ignored.
//
// One reader for the game and the level tools: the game plays what it can
// (a value it cannot use reads as 0), the tools refuse what is not exact.

#include <optional>
#include <string>
#include <vector>

#include "game/board/cell.h"

struct LevelFile {
    int type = 0;
    int target = 0;
    int moves = 0;
    // Kind codes, row after row; only whole rows of columns() are played.
    std::vector<int> cells;

    // 11 for types 1 and 2, 15 for type 3, 0 for any other type.
    int columns() const;
    int rows() const;
    bool isInside(Cell c) const;
    // The kind in a cell; kind::Empty outside the grid.
    int at(Cell c) const;
    // Sets a cell inside the grid; cells outside are left alone.
    void set(Cell c, int kind);

    // The level in a file of the game's data, as the game plays it; nothing
    // (and a warning) when the file is missing, unreadable or not JSON.
    static std::optional<LevelFile> read(const std::string& path);
    // Where the game's data keeps the file of a numbered level.
    static std::string pathOf(int level);
};

// What reading a level's text found.
struct LevelFileReading {
    // The level as the game plays it; nothing when the text is no JSON value.
    std::optional<LevelFile> level;
    // The first thing a strict reader refuses (a missing member, a value that
    // is no whole number, a level that cannot be played); empty when the file
    // is exact.
    std::string problem;
    // The member the problem is in ("a" for a cell of the grid); empty when
    // it is in the text as a whole.
    std::string problemMember;
};
LevelFileReading readLevelText(const std::string& text);

// Why the game cannot play the level: a type it has no variant for, or a
// grid without one whole row (which plays as an empty board, won at once);
// empty when it can be played.
std::string unplayableReason(const LevelFile& level);

int columnsFor(int type);
// The kind code a file value stands for (kind::Empty for 0), and back.
int kindOfFileValue(int value);
int fileValueOfKind(int kind);
