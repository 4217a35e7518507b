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
    bool fullscreen = false;          // --fullscreen
    std::optional<eng::Size> screen;  // --size WxH
    std::string dataDir;              // --data-dir DIR
    std::optional<uint32_t> seed;     // --seed N
    std::string scriptFile;           // --script FILE
    int level = 0;                    // --level N
    std::string levelFile;            // --level-file FILE
    std::vector<int> cannon;          // --cannon LIST
    bool help = false;                // -h, --help
    bool version = false;             // --version
};

// The parsed options, or a message naming what is wrong. Values follow their
// flag as the next argument or after "=" (--seed 3, --seed=3).
std::variant<CommandLine, std::string> parseCommandLine(const std::vector<std::string>& args);

// What --help prints.
std::string commandLineUsage();
// What --version prints: the program's name and version, one line.
std::string versionLine();
