#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <functional>

namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The smallest screen the game's pages can be laid out on, and the largest.
constexpr int kLeastScreenWidth = 90;
constexpr int kLeastScreenHeight = 160;
constexpr int kMostScreenSide = 16384;

bool parseSize(const std::string& text, eng::Size& out) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    if (w < kLeastScreenWidth || h < kLeastScreenHeight || w > kMostScreenSide || h > kMostScreenSide) return false;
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

// An option that takes a value: the value is read as text by the parser and
// then checked here, so that a missing and a bad value get the same message.
struct ValueOption {
    const char* flag;
    const char* typeName;
    const char* description;
    const char* needs;                                            // "--flag needs ..." when missing or bad
    std::function<bool(const std::string&, CommandLine&)> apply;  // false when the value is bad
};

// A value kept as it is given; only an empty one is bad.
auto keepText(std::string CommandLine::*field) {
    return [field](const std::string& v, CommandLine& cl) {
        cl.*field = v;
        return !v.empty();
    };
}

const std::vector<ValueOption>& valueOptions() {
    static const std::vector<ValueOption> options = {
        {"--size", "WxH",
         "the screen whose aspect sets the visible height (default 768x1365 headless, 9:16 fitted to the "
         "display otherwise)",
         "WxH of at least 90x160, for example 768x1365",
         [](const std::string& v, CommandLine& cl) {
             eng::Size s;
             if (!parseSize(v, s)) return false;
             cl.screen = s;
             return true;
         }},
        {"--data-dir", "DIR", "keep the player's progress in DIR", "a folder", keepText(&CommandLine::dataDir)},
        {"--seed", "N", "seed of the shared random engine", "a whole number from 0 to 4294967295",
         [](const std::string& v, CommandLine& cl) {
             uint32_t seed = 0;
             if (!parseNumber(v, seed)) return false;
             cl.seed = seed;
             return true;
         }},
        {"--level", "N", "start level N at once, as its intro page's play button would", "a level from 1 to 360",
         [](const std::string& v, CommandLine& cl) {
             int level = 0;
             if (!parseNumber(v, level) || level < 1 || level > 360) return false;
             cl.level = level;
             return true;
         }},
        {"--level-file", "FILE", "play the level in FILE (as level --level, default 1)", "a file",
         keepText(&CommandLine::levelFile)},
        {"--cannon", "LIST", "colour codes 0 to 8 (e.g. 0,3,3,1) new cannon bubbles take in turn",
         "colour codes 0 to 8 separated by commas",
         [](const std::string& v, CommandLine& cl) { return parseCodes(v, cl.cannon); }},
        {"--script", "FILE", "headless only: commands to run, one a line (see README)", "a file",
         keepText(&CommandLine::scriptFile)},
    };
    return options;
}

// The parser; `values` receives the text of each value option, in the order of valueOptions().
std::unique_ptr<CLI::App> makeParser(CommandLine& cl, std::vector<std::string>& values) {
    auto app = std::make_unique<CLI::App>("Quillmere, a bubble shooter.", "quillmere");
    // A flag given twice counts once; a value option given twice takes the last value.
    app->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // Help is a flag like the others, so that a bad flag beside it is still refused.
    app->set_help_flag();
    app->add_flag("--headless", cl.headless, "no window and no audio device; 1/60 s per frame");
    app->add_flag("--fullscreen", cl.fullscreen, "start on the full screen (F11 or Alt+Enter switches; remembered)");
    values.assign(valueOptions().size(), std::string());
    for (size_t i = 0; i < valueOptions().size(); ++i) {
        const ValueOption& o = valueOptions()[i];
        app->add_option(o.flag, values[i], o.description)->type_name(o.typeName);
    }
    app->add_flag("-h,--help", cl.help, "print this text and exit");
    app->add_flag("--version", cl.version, "print the version and exit");
    return app;
}

}  // namespace

std::variant<CommandLine, std::string> parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    std::vector<std::string> values;
    auto app = makeParser(cl, values);
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app->parse(reversed);
    } catch (const CLI::ExtrasError&) {
        for (const std::string& extra : app->remaining()) return "unknown option '" + extra + "'";
        return std::string("unknown option");
    } catch (const CLI::ParseError& e) {
        // A value option without its value: the message that option gives.
        const std::string what = e.what();
        for (const ValueOption& o : valueOptions())
            if (what.rfind(std::string(o.flag) + ":", 0) == 0) return std::string(o.flag) + " needs " + o.needs;
        return what;
    }
    for (size_t i = 0; i < valueOptions().size(); ++i) {
        const ValueOption& o = valueOptions()[i];
        if (app->count(o.flag) > 0 && !o.apply(values[i], cl)) return std::string(o.flag) + " needs " + o.needs;
    }
    if (!cl.scriptFile.empty() && !cl.headless) return "--script runs only with --headless";
    if (cl.fullscreen && cl.headless) return "--fullscreen needs a window: it cannot go with --headless";
    if (!cl.levelFile.empty() && cl.level == 0) cl.level = 1;
    return cl;
}

std::string commandLineUsage() {
    CommandLine cl;
    std::vector<std::string> values;
    return makeParser(cl, values)->help();
}

std::string versionLine() { return std::string("quillmere ") + QUILLMERE_VERSION + "\n"; }
