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

int runPreview(const PreviewOptions& o) {
    const std::string& file = o.file;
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
                                  uint32_t(o.seed),
                                  o.resources.empty() ? QUILLMERE_RESOURCE_DIR : o.resources,
                                  data.string(),
                                  {colours.front(), colours.back()}});
        saved = session.started() && session.screenshot(o.out);
    }
    std::filesystem::remove_all(data);
    if (!saved) {
        std::fprintf(stderr, "leveltool preview: the level did not start or %s cannot be written\n", o.out.c_str());
        return 1;
    }
    std::printf("%s\n", o.out.c_str());
    return 0;
}
