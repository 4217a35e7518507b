#pragma once
// Reads a level file into statics that the level build and play read.
//
// A level file is one JSON object; only these members are read:
//   "leveltype" 1 or 2 (scrolling), 3 (rotating)    "move"   shots
//   "target"    kept, not used for play              "a"      the grid, row after row
// Cell values in "a": 0 empty (stored -1), 9 colour 0, any other value as is.
// Text after the last "}" is ignored.

#include <string>
#include <vector>

#include "engine/scene/sprite.h"

class LevelFile : public eng::Sprite {
public:
    ~LevelFile() override;

    // Sets the statics from the file; leaves them as they were when the file
    // is missing, unreadable or not one JSON value.
    static void read(std::string path);

    static int levelType;
    static int target;
    static int moves;
    static int columns;
    static int rows;
    static std::vector<int> cells;

private:
    LevelFile() = default;
};
