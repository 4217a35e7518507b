/*
 * Rewrites level files into a scratch folder that lives as long as the object: a level is loaded,
 * its move count replaced in memory and the result saved under a new name, so the source stays
 * untouched.
 */
#include "tools/bot/level_copies.h"

#include <unistd.h>

#include <filesystem>

namespace bot {

LevelCopies::LevelCopies() {
    dir_ = (std::filesystem::temp_directory_path() / ("quillmere-bot-levels-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir_);
}

LevelCopies::~LevelCopies() {
    std::error_code ec;
    // With ec a failed removal is not thrown, which matters inside a destructor.
    std::filesystem::remove_all(dir_, ec);
}

std::string LevelCopies::withMoves(const std::string& file, int moves, std::string& error) {
    auto parsed = levels::loadLevelFile(file);
    if (auto* message = std::get_if<std::string>(&parsed)) {
        error = *message;
        return {};
    }
    levels::LevelFile level = std::get<levels::LevelFile>(parsed);
    level.moves = moves;
    return save(level, error);
}

std::string LevelCopies::save(const levels::LevelFile& level, std::string& error) {
    const std::string copy = dir_ + "/" + std::to_string(next_++) + ".json";
    return levels::saveLevelFile(level, copy, error) ? copy : std::string();
}

}  // namespace bot
