#pragma once
// Level files the bot plays with another move count: copies in a scratch
// folder of their own, removed with it.

#include <string>

#include "tools/levelkit/level_file.h"

namespace bot {

class LevelCopies {
public:
    LevelCopies();
    ~LevelCopies();
    LevelCopies(const LevelCopies&) = delete;
    LevelCopies& operator=(const LevelCopies&) = delete;

    // A copy of the level file with `moves` moves; empty (and `error` set) when it cannot be made.
    std::string withMoves(const std::string& file, int moves, std::string& error);
    // The level written to a file of its own; empty (and `error` set) when it cannot be.
    std::string save(const levels::LevelFile& level, std::string& error);

private:
    std::string dir_;
    int next_ = 0;
};

}  // namespace bot
