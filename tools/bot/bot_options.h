#pragma once
// The bot's command line: a command and its options.
//   bot play      --level N [--level-file F] [--seeds A-B] [--noise D] [--moves M] [--script FILE]
//   bot solve     [--levels A-B] [--out DIR]
//   bot curve     [--levels A-B] [--seeds A-B] [--noise D] [--out FILE]
//   bot calibrate [--levels A-B] [--keep A-B] [--seeds A-B] [--noise D] [--moves CAP]
// Shared: --levels-dir DIR, --resources DIR, --jobs N. Every option is read
// after any command; values follow their flag or an "=" (--jobs 4, --jobs=4).

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace bot {

struct Range {
    int first = 1;
    int last = 1;
};

struct BotOptions {
    std::string command;
    Range levels{1, 360};
    std::string levelFile;
    Range seeds{1, 8};
    bool seedsGiven = false;
    Range keep{0, -1};  // calibrate: levels measured but left as they are
    double noise = 0;
    bool noiseGiven = false;
    int moves = 0;  // play: this many moves instead of the file's; calibrate: the most a level may get
    std::string out;
    std::string script;  // play: write the first winning run here
    std::string levelsDir;
    std::string resources;
    int jobs = 1;
    bool help = false;     // -h, --help: the usage, and nothing else
    bool version = false;  // --version

    bool keeps(int level) const { return level >= keep.first && level <= keep.last; }
};

// The aim noise of the difficulty curve and of calibration, in degrees, when
// none is given: about how far a careful player's release strays.
constexpr double kCurveNoise = 2.5;
// The seeds calibration plays and the other seeds the curve is measured on,
// when none are given: the curve shows how levels fare in games they were
// not tuned on.
constexpr Range kCalibrationSeeds{1, 96};
constexpr Range kCurveSeeds{101, 164};

std::variant<BotOptions, std::string> parseBotOptions(const std::vector<std::string>& args);

// What --help prints.
std::string botUsage();
std::string botVersionLine();

}  // namespace bot
