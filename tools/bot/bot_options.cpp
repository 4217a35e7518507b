#include "tools/bot/bot_options.h"

#include <charconv>
#include <thread>

namespace bot {

const char* const kBotUsage =
    "usage: bot COMMAND [options]\n"
    "  play       play one level over several seeds and report each game\n"
    "             --level N [--level-file F] [--seeds A-B] [--noise DEG] [--moves M] [--script FILE]\n"
    "  solve      write a winning replay for every level\n"
    "             [--levels A-B] [--out DIR]   (default DIR: LEVELS-DIR/solutions)\n"
    "  curve      the noisy bot's win rate per level, as a table (seeds 101-164 unless given)\n"
    "             [--levels A-B] [--seeds A-B] [--noise DEG] [--out FILE]\n"
    "  calibrate  set each level's moves so that the noisy bot wins as often as planned\n"
    "             (seeds 1-96 unless given)\n"
    "             [--levels A-B] [--keep A-B] [--seeds A-B] [--noise DEG] [--moves CAP]\n"
    "             (--keep: levels measured but not changed; --moves: the most moves a level gets)\n"
    "shared options:\n"
    "  --levels-dir DIR  the level files (default: the source tree's assets/levelData)\n"
    "  --resources DIR   the generated resources the game loads\n"
    "  --jobs N          games played side by side (default: one per processor);\n"
    "                    0 plays them in the bot's own process, for a debugger\n";

namespace {

bool parseInt(const std::string& text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool parseRange(const std::string& text, Range& out) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos) {
        if (!parseInt(text, out.first)) return false;
        out.last = out.first;
    } else if (!parseInt(text.substr(0, dash), out.first) || !parseInt(text.substr(dash + 1), out.last)) {
        return false;
    }
    return out.first >= 0 && out.first <= out.last;
}

}  // namespace

std::variant<BotOptions, std::string> parseBotOptions(const std::vector<std::string>& args) {
    BotOptions o;
    o.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    if (args.empty()) return std::string("no command");
    o.command = args[0];
    if (o.command != "play" && o.command != "solve" && o.command != "curve" && o.command != "calibrate")
        return "unknown command '" + o.command + "'";
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) return flag + " needs a value";
        const std::string& v = args[++i];
        if (flag == "--level") {
            int n = 0;
            if (!parseInt(v, n) || n < 1 || n > 360) return "--level needs a level from 1 to 360";
            o.levels = {n, n};
        } else if (flag == "--levels") {
            if (!parseRange(v, o.levels) || o.levels.first < 1 || o.levels.last > 360)
                return "--levels needs A-B within 1-360";
        } else if (flag == "--keep") {
            if (!parseRange(v, o.keep)) return std::string("--keep needs A-B");
        } else if (flag == "--seeds" || flag == "--seed") {
            if (!parseRange(v, o.seeds) || o.seeds.first < 1) return flag + " needs A-B or N, from 1";
            o.seedsGiven = true;
        } else if (flag == "--noise") {
            try {
                o.noise = std::stod(v);
            } catch (...) {
                return std::string("--noise needs degrees");
            }
            if (o.noise < 0) return std::string("--noise needs degrees");
            o.noiseGiven = true;
        } else if (flag == "--moves") {
            if (!parseInt(v, o.moves) || o.moves < 1) return std::string("--moves needs a count");
        } else if (flag == "--jobs") {
            if (!parseInt(v, o.jobs) || o.jobs < 0) return std::string("--jobs needs a count");
        } else if (flag == "--level-file") {
            o.levelFile = v;
        } else if (flag == "--out") {
            o.out = v;
        } else if (flag == "--script") {
            o.script = v;
        } else if (flag == "--levels-dir") {
            o.levelsDir = v;
        } else if (flag == "--resources") {
            o.resources = v;
        } else {
            return "unknown option '" + flag + "'";
        }
    }
    return o;
}

}  // namespace bot
