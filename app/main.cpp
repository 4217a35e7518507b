// quillmere: the game in a window, or headless for tests, tools and replays.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/command_line.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "engine/backend/desktop_runner.h"
#include "engine/backend/headless_runner.h"
#include "engine/base/random.h"
#include "engine/media/shared_files.h"
#include "engine/store/shared_settings.h"
#include "game/cannon/CannonFeed.h"
#include "game/platform/DesktopHostBridge.h"
#include "game/platform/HostBridge.h"
#include "game/screens/Loading.h"
#include "game/screens/QuillmereApp.h"

namespace {

// Generated art and the level files sit in "resources" beside the program.
std::string resourceRoot(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    return (exe.parent_path() / "resources").string();
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "quillmere: %s\n%s", message.c_str(), kUsage);
    return 2;
}

int runHeadless(const CommandLine& cl, QuillmereApp& app) {
    std::vector<ScriptCommand> commands;
    if (!cl.scriptFile.empty()) {
        std::ifstream in(cl.scriptFile, std::ios::binary);
        if (!in) return usageError("cannot read script '" + cl.scriptFile + "'");
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = parseScript(text.str(), cl.scriptFile);
        if (auto* error = std::get_if<std::string>(&parsed)) {
            std::fprintf(stderr, "quillmere: %s\n", error->c_str());
            return 2;
        }
        commands = std::get<std::vector<ScriptCommand>>(parsed);
    }
    eng::HeadlessRunner runner(cl.screen.value_or(eng::Size{768, 1365}));
    runner.launch(app);
    return runScript(runner, commands, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* error = std::get_if<std::string>(&parsed)) return usageError(*error);
    const CommandLine& cl = std::get<CommandLine>(parsed);
    if (cl.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    eng::setSharedResourceRoot(resourceRoot(argv[0]));
    eng::openSharedSettings(cl.dataDir.empty() ? eng::SettingsStore::defaultFolder() : cl.dataDir);
    if (cl.seed) eng::seedSharedRandom(*cl.seed);
    CannonFeed::set(cl.cannon);
    if (cl.level > 0) {
        std::string levelFile;
        if (!cl.levelFile.empty()) {
            std::error_code ec;
            levelFile = std::filesystem::absolute(cl.levelFile, ec).string();
            if (ec || !std::filesystem::is_regular_file(levelFile, ec))
                return usageError("cannot read level file '" + cl.levelFile + "'");
        }
        Loading::startLevelAfterLoading(cl.level, levelFile);
    }
    QuillmereApp app;
    if (cl.headless) return runHeadless(cl, app);
    setHostBridge(std::make_unique<DesktopHostBridge>());
    return eng::runDesktop(app, {cl.screen.value_or(eng::Size{}), 0});
}
