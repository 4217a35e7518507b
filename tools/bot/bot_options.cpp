/*
 * Turns the command line's words into a BotOptions, or into one message saying what is wrong.
 * Parsing goes in two steps: CLI11 sorts the words into plain texts, then parseBotOptions converts
 * and range-checks each text that was given, so number and range errors carry the bot's own
 * wording. The usage text comes from the same parser, which keeps the option list and the help in
 * step.
 */
#include "tools/bot/bot_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <thread>

namespace bot {

namespace {

// Shown below the option list as the parser's footer. The seed ranges here repeat kCurveSeeds and
// kCalibrationSeeds, so they must change together.
const char* const kCommands =
    "commands:\n"
    "  play       play one level over several seeds and report each game\n"
    "             --level N [--level-file F] [--seeds A-B] [--noise DEG] [--moves M] [--script FILE]\n"
    "  solve      write a winning replay for every level\n"
    "             [--levels A-B] [--out DIR]   (default DIR: LEVELS-DIR/solutions)\n"
    "  curve      the noisy bot's win rate per level, as a table (seeds 101-164 unless given)\n"
    "             [--levels A-B] [--seeds A-B] [--noise DEG] [--out FILE]\n"
    "  calibrate  set each level's moves so that the noisy bot wins as often as planned\n"
    "             (seeds 1-96 unless given)\n"
    "             [--levels A-B] [--keep A-B] [--seeds A-B] [--noise DEG] [--moves CAP]\n"
    "             (--keep: levels measured but not changed; --moves: the most moves a level gets)\n";

// The whole text must be a number: "12" reads, while "12x", " 12", "+12" and an empty text fail,
// as does a value too large for int. On failure out may already hold a partial reading, as 12 from
// "12x".
bool parseInt(const std::string& text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// "3-7" gives 3 to 7 and a lone "5" gives 5 to 5. "-5" fails because the text before its dash is
// empty, and "7-3" fails the order check at the end. Upper limits are left to the caller.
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

// The options' texts as given; each is checked, with a message of its own, once all are read.
struct Given {
    std::string level, levels, keep, seeds, noise, moves, jobs;
};

// The options write straight into o and g, so both must outlive the returned parser.
std::unique_ptr<CLI::App> makeParser(BotOptions& o, Given& g) {
    auto app = std::make_unique<CLI::App>("Plays Quillmere levels headless through the real game, by touches.", "bot");
    // Must come before the options are added, since each takes its defaults when it is created. A
    // repeated option then keeps its last value instead of being an error.
    app->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // Removes CLI11's built-in help flag, which would clash with the -h,--help added below and
    // would end the parse with an exception instead of setting o.help.
    app->set_help_flag();
    app->footer(kCommands);
    app->add_option("COMMAND", o.command, "play, solve, curve or calibrate");
    app->add_option("--level", g.level, "the level to play (1-360)")->type_name("N");
    app->add_option("--levels", g.levels, "the levels to work on (default 1-360)")->type_name("A-B");
    app->add_option("--level-file", o.levelFile, "play: this level file instead of the level's own")->type_name("FILE");
    app->add_option("--seeds,--seed", g.seeds, "the seeds of the games")->type_name("A-B");
    app->add_option("--noise", g.noise, "aim noise in degrees")->type_name("DEG");
    app->add_option("--moves", g.moves, "play: moves instead of the file's; calibrate: the most a level gets")
        ->type_name("M");
    app->add_option("--keep", g.keep, "calibrate: levels measured but not changed")->type_name("A-B");
    app->add_option("--out", o.out, "solve: the folder of replays; curve: the table file")->type_name("PATH");
    app->add_option("--script", o.script, "play: write the first winning run here")->type_name("FILE");
    app->add_option("--levels-dir", o.levelsDir, "the level files (default: the source tree's assets/levelData)")
        ->type_name("DIR");
    app->add_option("--resources", o.resources, "the generated resources the game loads")->type_name("DIR");
    app->add_option("--jobs", g.jobs,
                    "games played side by side (default: one per processor); 0 plays them in the bot's own "
                    "process, for a debugger")
        ->type_name("N");
    app->add_flag("-h,--help", o.help, "print this text and exit");
    app->add_flag("--version", o.version, "print the version and exit");
    return app;
}

}  // namespace

std::string botUsage() {
    // Throwaway targets: nothing is parsed here, but the parser refers to them until the text is
    // made.
    BotOptions o;
    Given g;
    return makeParser(o, g)->help();
}

std::string botVersionLine() { return std::string("bot ") + QUILLMERE_VERSION + "\n"; }

std::variant<BotOptions, std::string> parseBotOptions(const std::vector<std::string>& args) {
    BotOptions o;
    Given g;
    auto app = makeParser(o, g);
    // CLI11 takes a vector of arguments last one first. The program's name must not be among them,
    // or it would be read as the command.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // ExtrasError is a kind of ParseError, so its handler has to stand first to be reached.
        app->parse(reversed);
    } catch (const CLI::ExtrasError&) {
        return "unknown option '" + app->remaining().front() + "'";
    } catch (const CLI::ParseError& e) {
        return std::string(e.what());
    }
    // Returned before the command is checked, so that --help and --version work without one.
    if (o.help || o.version) return o;
    // hardware_concurrency() may return 0 when the count is unknown; the floor of 1 keeps that
    // from selecting the in-process mode that 0 jobs means.
    o.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    if (o.command.empty()) return std::string("no command");
    if (o.command != "play" && o.command != "solve" && o.command != "curve" && o.command != "calibrate")
        return "unknown command '" + o.command + "'";
    auto given = [&](const char* flag) { return app->count(flag) > 0; };
    // --level and --levels both name the levels: each given must read, and the one given last counts.
    Range levels = o.levels, level = o.levels;
    if (given("--levels") && (!parseRange(g.levels, levels) || levels.first < 1 || levels.last > 360))
        return std::string("--levels needs A-B within 1-360");
    if (given("--level")) {
        int n = 0;
        if (!parseInt(g.level, n) || n < 1 || n > 360) return std::string("--level needs a level from 1 to 360");
        level = {n, n};
    }
    // Walks the options in the order they were typed, so the later one overwrites: "--levels 1-10
    // --level 7" leaves 7 to 7, and the other way round leaves 1 to 10.
    for (const CLI::Option* opt : app->parse_order()) {
        if (opt->get_name() == "--levels") o.levels = levels;
        if (opt->get_name() == "--level") o.levels = level;
    }
    if (given("--keep") && !parseRange(g.keep, o.keep)) return std::string("--keep needs A-B");
    if (given("--seeds")) {
        if (!parseRange(g.seeds, o.seeds) || o.seeds.first < 1) return std::string("--seeds needs A-B or N, from 1");
        // Lets a command tell a typed range from the default and use its own seeds otherwise.
        o.seedsGiven = true;
    }
    if (given("--noise")) {
        // std::stod throws both for text that is no number and for one out of range; either
        // becomes the same message.
        try {
            o.noise = std::stod(g.noise);
        } catch (...) {
            return std::string("--noise needs degrees");
        }
        if (o.noise < 0) return std::string("--noise needs degrees");
        // Keeps an explicit "--noise 0" apart from no option at all, where curve and calibrate use
        // kCurveNoise.
        o.noiseGiven = true;
    }
    // At least 1, because 0 moves stands for "not given".
    if (given("--moves") && (!parseInt(g.moves, o.moves) || o.moves < 1)) return std::string("--moves needs a count");
    if (given("--jobs") && (!parseInt(g.jobs, o.jobs) || o.jobs < 0)) return std::string("--jobs needs a count");
    return o;
}

}  // namespace bot
