#pragma once
// The command line of the quillmere program.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/geometry.h"

struct CommandLine {
    bool headless = false;
    std::optional<eng::Size> screen;  // --size WxH
    std::string dataDir;              // --data-dir DIR
    std::optional<uint32_t> seed;     // --seed N
    std::string scriptFile;           // --script FILE
    int level = 0;                    // --level N
    std::string levelFile;            // --level-file FILE
    std::vector<int> cannon;          // --cannon LIST
    bool help = false;
    bool fullscreen = false;  // --fullscreen
};

// The parsed options, or a message naming what is wrong.
std::variant<CommandLine, std::string> parseCommandLine(const std::vector<std::string>& args);

extern const char* const kUsage;
