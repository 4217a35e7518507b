// leveltool preview: a level as the game lays it out, drawn by the game
// itself: the real program's start, straight into the level, headless, and a
// screenshot once the board is at rest.

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "tools/bot/game_session.h"
#include "tools/bot/level_player.h"
#include "tools/levelkit/level_check.h"
#include "tools/leveltool/leveltool_commands.h"
#include "tools/leveltool/tool_args.h"

const char* const kLeveltoolUsage =
    "usage: leveltool COMMAND ...\n"
    "  validate FILE|DIR...                     report what is wrong with level files\n"
    "  preview FILE --out PNG [--seed N] [--resources DIR]\n"
    "                                           the level as the game shows it\n"
    "  generate --levels A-B --out DIR [--seed N] [--ease FILE]\n"
    "                                           make level files from the planet recipes\n"
    "                                           (FILE, default DIR/ease.tsv: eased levels)\n"
    "  curve --table FILE --out DIR             chart the difficulty table, one PNG a planet\n";

int runPreview(const std::vector<std::string>& args) {
    ToolArgs a = parseToolArgs(args, {"out", "seed", "resources"});
    const long seed = a.number("seed", 1);
    const auto out = a.option("out");
    if (a.error.empty() && (a.words.size() != 1 || !out)) a.error = "name one level file and --out PNG";
    if (!a.error.empty()) {
        std::fprintf(stderr, "leveltool preview: %s\n", a.error.c_str());
        return 2;
    }
    const std::string file = a.words.front();
    auto parsed = levels::loadLevelFile(file);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "leveltool preview: %s\n", error->c_str());
        return 1;
    }
    if (levels::hasErrors(levels::checkLevel(std::get<levels::LevelFile>(parsed)))) {
        std::fprintf(stderr, "leveltool preview: %s has errors; see leveltool validate\n", file.c_str());
        return 1;
    }
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("quillmere-preview-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    const std::vector<int> colours = bot::startingColours(file);
    bool saved = false;
    {
        bot::GameSession session({1,
                                  file,
                                  uint32_t(seed),
                                  a.option("resources").value_or(QUILLMERE_RESOURCE_DIR),
                                  data.string(),
                                  {colours.front(), colours.back()}});
        saved = session.started() && session.screenshot(*out);
    }
    std::filesystem::remove_all(data);
    if (!saved) {
        std::fprintf(stderr, "leveltool preview: the level did not start or %s cannot be written\n", out->c_str());
        return 1;
    }
    std::printf("%s\n", out->c_str());
    return 0;
}
