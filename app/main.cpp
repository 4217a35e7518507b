// quillmere: the game in a window, or headless for tests, tools and replays.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/level_file_check.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/web_hooks.h"
#include "engine/backend/desktop_runner.h"
#include "engine/backend/headless_runner.h"
#include "engine/backend/window_fit.h"
#include "engine/base/random.h"
#include "engine/media/file_system.h"
#include "engine/media/resource_folder.h"
#include "engine/media/shared_files.h"
#include "engine/store/shared_settings.h"
#include "game/platform/browser_host_bridge.h"
#include "game/platform/desktop_host_bridge.h"
#include "game/platform/host_bridge.h"
#include "game/screens/quillmere_app.h"

namespace {

// Files every resource folder of the game holds: the loading screen's pictures
// and the first level.
const std::vector<std::string> kResourceMarkers = {"res/bg.jpg", "res/icon.png", "levelData/levelData1.json"};

int usageError(const std::string& message) {
    std::fprintf(stderr, "quillmere: %s\nTry 'quillmere --help' for the options.\n", message.c_str());
    return 2;
}

int inputError(const std::string& message) {
    std::fprintf(stderr, "quillmere: %s\n", message.c_str());
    return 2;
}

// Far beyond any script a person or tool writes; /dev/zero is not one.
constexpr size_t kMaxScriptBytes = 16u << 20;

// The whole of a file named on the command line, or nothing with the reason
// in `why`. A pipe will do (--script <(...)); a folder will not.
std::optional<std::string> readInput(const std::string& path, size_t maxBytes, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        why = "it is a folder";
    } else {
        char buffer[8192];
        ssize_t n = 0;
        while (text.size() <= maxBytes && ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)))
            if (n > 0) text.append(buffer, size_t(n));
        if (n < 0) why = std::strerror(errno);
        if (text.size() > maxBytes) why = "it is larger than " + std::to_string(maxBytes >> 20) + " MiB";
    }
    ::close(fd);
    if (!why.empty()) return std::nullopt;
    return text;
}

// The script's commands, or the exit status of a script that cannot run.
std::variant<std::vector<ScriptCommand>, int> readScript(const std::string& path) {
    if (path.empty()) return std::vector<ScriptCommand>{};
    std::string why;
    std::optional<std::string> text = readInput(path, kMaxScriptBytes, why);
    if (!text) return inputError("cannot read script '" + path + "': " + why);
    auto parsed = parseScript(*text, path);
    if (auto* error = std::get_if<std::string>(&parsed)) return inputError(*error);
    return std::get<std::vector<ScriptCommand>>(parsed);
}

// The level file's full path, or the exit status when it is no level.
std::variant<std::string, int> checkLevelFile(const std::string& path) {
    std::error_code ec;
    const std::string full = std::filesystem::absolute(path, ec).string();
    const std::filesystem::file_status status = std::filesystem::status(full, ec);
    std::optional<std::string> text = eng::FileSystem::readFile(full);
    if (!text) {
        const char* why = !std::filesystem::exists(status)           ? "not found"
                          : std::filesystem::is_directory(status)    ? "it is a folder"
                          : std::filesystem::is_regular_file(status) ? "it cannot be read"
                                                                     : "it is not a regular file";
        return usageError("cannot read level file '" + path + "': " + why);
    }
    if (std::optional<std::string> problem = levelFileProblem(*text, path)) return inputError(*problem);
    return full;
}

// The screen headless runs take unless --size names one; the window takes its
// aspect, fitted to the display.
constexpr eng::Size kHeadlessScreen{768, 1365};
constexpr eng::Size kWindowAspect{9, 16};
// The settings folder's name and the prefix of the screenshots F12 saves.
constexpr const char* kProgramName = "quillmere";
#ifndef __EMSCRIPTEN__
// One of the desktop icons, drawn with the rest of the art.
constexpr const char* kWindowIcon = "icons/hicolor/128x128/apps/quillmere.png";
#endif
// The font of the window's notes (where F12 saved its screenshot).
constexpr const char* kNoteFont = "Panel/newFont/targetpanel.fnt";

// How long the end of a run waits for another program's lock to save what
// the run recorded.
constexpr std::chrono::seconds kFinalSaveWait{5};

// The run's exit status once what it recorded is saved. A save that found
// the lock held (or failed otherwise) is tried once more; a run that loses
// progress says so and fails.
int afterFinalSave(int status) {
    eng::SettingsStore& settings = eng::sharedSettings();
    if (settings.saveUnsaved(kFinalSaveWait)) return status;
    std::fprintf(stderr, "quillmere: the progress of this run could not be saved to '%s' and is lost\n",
                 settings.path().c_str());
    return status != 0 ? status : 1;
}

int runHeadless(const CommandLine& cl, QuillmereApp& app, const std::vector<ScriptCommand>& commands) {
    // A landscape --size gets the game's own shape, as a window does.
    eng::HeadlessRunner runner(eng::pillarboxedFrame(cl.screen.value_or(kHeadlessScreen)));
    runner.launch(app);
    return runScript(runner, app.context(), commands, std::cout, cl.scriptFile);
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* error = std::get_if<std::string>(&parsed)) return usageError(*error);
    const CommandLine& cl = std::get<CommandLine>(parsed);
    if (cl.help || cl.version) {
        std::fputs(cl.help ? commandLineUsage().c_str() : versionLine().c_str(), stdout);
        return 0;
    }
    // Bad input stops the program (status 2) before anything starts; so does
    // a program that cannot run here (status 1).
    auto script = readScript(cl.scriptFile);
    if (auto* status = std::get_if<int>(&script)) return *status;
    std::string levelFile;
    if (!cl.levelFile.empty()) {
        auto checked = checkLevelFile(cl.levelFile);
        if (auto* status = std::get_if<int>(&checked)) return *status;
        levelFile = std::get<std::string>(checked);
    }
    const eng::ResourceFolderSearch resources = eng::findResourceFolder(
        dataFolderCandidates(std::getenv("QUILLMERE_DATA_DIR"), runningProgram(argv[0])), kResourceMarkers);
    if (resources.found.empty()) {
        std::string searched;
        for (const std::string& folder : resources.passedOver) searched += (searched.empty() ? "" : ", ") + folder;
        std::fprintf(stderr, "quillmere: no usable resource folder; searched %s\n", searched.c_str());
        return 1;
    }
    // Asked before SDL's video starts, which looking for a display does.
    const eng::DrawingPath drawingPath = cl.headless ? eng::DrawingPath::Software : eng::chooseDrawingPath();
    if (std::optional<std::string> why = cl.headless ? std::nullopt : eng::missingDisplay()) {
        std::fprintf(stderr, "quillmere: there is no display to open a window on (%s); --headless runs without one\n",
                     why->c_str());
        return 1;
    }
    eng::setSharedResourceRoot(resources.found);
    const std::string dataFolder = cl.dataDir.empty() ? eng::SettingsStore::defaultFolder(kProgramName) : cl.dataDir;
    eng::openSharedSettings(dataFolder);
    if (cl.seed) eng::seedSharedRandom(*cl.seed);
    QuillmereApp app;
    app.context().cannonFeed.set(cl.cannon);
    if (cl.level > 0) {
        app.context().startLevel = cl.level;
        app.context().startLevelFile = levelFile;
#ifdef __EMSCRIPTEN__
        // In a page --level comes from the address, which any player may edit.
        app.context().startOnlyUnlocked = true;
#endif
    }
    if (cl.headless) return afterFinalSave(runHeadless(cl, app, std::get<std::vector<ScriptCommand>>(script)));
#ifdef __EMSCRIPTEN__
    setHostBridge(std::make_unique<BrowserHostBridge>());
    exposeToPage(app.context());
#else
    setHostBridge(std::make_unique<DesktopHostBridge>());
#endif
    eng::DesktopConfig desktop;
    desktop.screen = cl.screen.value_or(kWindowAspect);
    desktop.screenshotPrefix = kProgramName;
    // With no pictures folder, F12's shots go beside the progress.
    desktop.screenshotFolder = dataFolder;
    desktop.noteFont = kNoteFont;
    desktop.fullscreen = cl.fullscreen;
    desktop.drawingPath = drawingPath;
#ifndef __EMSCRIPTEN__
    // The window wears the icon the desktop's menus show (a page's is the host's, on its tab).
    desktop.iconFile = resources.found + "/" + kWindowIcon;
#endif
    // For measuring a window from outside (bench/window_cpu.sh).
    if (const char* every = std::getenv("QUILLMERE_FRAME_REPORT")) desktop.reportEverySeconds = std::atof(every);
    if (const char* whole = std::getenv("QUILLMERE_WHOLE_REDRAWS")) desktop.wholeRedraws = std::atoi(whole) != 0;
    // In the browser runDesktop never returns: its saves go on with the page.
    return afterFinalSave(eng::runDesktop(app, desktop));
}
