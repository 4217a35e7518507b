// bot: plays Quillmere levels headless through the real game, by touches.

#include <cstdio>

#include "tools/bot/bot_commands.h"
#include "tools/bot/bot_options.h"

int main(int argc, char** argv) {
    auto parsed = bot::parseBotOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "bot: %s\n%s", error->c_str(), bot::botUsage().c_str());
        // Rejected options exit with 2, apart from the 1 that play returns for an unusable level
        // file.
        return 2;
    }
    bot::BotOptions options = std::get<bot::BotOptions>(parsed);
    if (options.help || options.version) {
        std::fputs(options.help ? bot::botUsage().c_str() : bot::botVersionLine().c_str(), stdout);
        return 0;
    }
    // Folders named in the options win over the compiled-in ones. This has to happen before
    // runCommand, since the commands join these paths to file names as they are.
    if (options.levelsDir.empty()) options.levelsDir = QUILLMERE_LEVEL_DIR;
    if (options.resources.empty()) options.resources = QUILLMERE_RESOURCE_DIR;
    return bot::runCommand(options);
}
