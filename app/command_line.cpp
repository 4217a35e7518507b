#include "app/command_line.h"

#include <charconv>

const char* const kUsage =
    "usage: quillmere [options]\n"
    "  --headless        no window and no audio device; 1/60 s per frame\n"
    "  --size WxH        the screen whose aspect sets the visible height\n"
    "                    (default 768x1365 headless, 9:16 fitted to the display otherwise)\n"
    "  --data-dir DIR    keep the player's progress in DIR\n"
    "  --seed N          seed of the shared random engine\n"
    "  --level N         start level N at once, as its intro page's play button would\n"
    "  --level-file FILE play the level in FILE (as level --level, default 1)\n"
    "  --cannon LIST     colour codes (e.g. 0,3,3,1) new cannon bubbles take in turn\n"
    "  --script FILE     headless commands to run (see README)\n"
    "  --fullscreen      start on the full screen (F11 or Alt+Enter switches; remembered)\n"
    "  --help            this text\n";

namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseSize(const std::string& text, eng::Size& out) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    out = {float(w), float(h)};
    return true;
}

bool parseCodes(const std::string& text, std::vector<int>& out) {
    out.clear();
    size_t at = 0;
    while (at <= text.size()) {
        size_t comma = text.find(',', at);
        int code = -1;
        if (!parseNumber(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at), code) ||
            code < 0 || code > 8)
            return false;
        out.push_back(code);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return !out.empty();
}

}  // namespace

std::variant<CommandLine, std::string> parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) return nullptr;
            return &args[++i];
        };
        if (flag == "--headless") {
            cl.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            cl.help = true;
        } else if (flag == "--fullscreen") {
            cl.fullscreen = true;
        } else if (flag == "--size") {
            const std::string* v = value();
            eng::Size s;
            if (!v || !parseSize(*v, s)) return "--size needs WxH, for example 768x1365";
            cl.screen = s;
        } else if (flag == "--data-dir") {
            const std::string* v = value();
            if (!v || v->empty()) return "--data-dir needs a folder";
            cl.dataDir = *v;
        } else if (flag == "--seed") {
            const std::string* v = value();
            uint32_t seed = 0;
            if (!v || !parseNumber(*v, seed)) return "--seed needs a whole number from 0 to 4294967295";
            cl.seed = seed;
        } else if (flag == "--level") {
            const std::string* v = value();
            int level = 0;
            if (!v || !parseNumber(*v, level) || level < 1 || level > 360) return "--level needs a level from 1 to 360";
            cl.level = level;
        } else if (flag == "--level-file") {
            const std::string* v = value();
            if (!v || v->empty()) return "--level-file needs a file";
            cl.levelFile = *v;
        } else if (flag == "--cannon") {
            const std::string* v = value();
            if (!v || !parseCodes(*v, cl.cannon)) return "--cannon needs colour codes 0 to 8 separated by commas";
        } else if (flag == "--script") {
            const std::string* v = value();
            if (!v || v->empty()) return "--script needs a file";
            cl.scriptFile = *v;
        } else {
            return "unknown option '" + flag + "'";
        }
    }
    if (!cl.scriptFile.empty() && !cl.headless) return "--script runs only with --headless";
    if (cl.fullscreen && cl.headless) return "--fullscreen needs a window: it cannot go with --headless";
    if (!cl.levelFile.empty() && cl.level == 0) cl.level = 1;
    return cl;
}
