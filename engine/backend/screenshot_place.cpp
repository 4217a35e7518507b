/*
 * Chooses a folder for screenshots and a file name not yet taken in it. The folder comes from a
 * helper program whose output is read through a pipe; each way that can fail yields an empty
 * answer, which isFolder() turns down, so the choice falls to the fallback and then to the working
 * folder.
 */
#include "engine/backend/screenshot_place.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/backend/child_answer.h"

extern char** environ;

namespace eng {
namespace {

constexpr int kAnswerWaitMs = 2000;

bool isFolder(const std::string& path) {
    std::error_code error;
    // The error code form does not throw; a path that cannot be examined counts as no folder.
    return !path.empty() && std::filesystem::is_directory(path, error);
}

// What `xdg-user-dir PICTURES` prints, without its line end; empty when it
// cannot be run, fails or takes too long.
std::string askPicturesFolder() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    int out[2];
    // Both ends close by themselves when the child's program starts; the copy made on its standard
    // output lacks that flag and stays open.
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    char program[] = "xdg-user-dir";
    char which[] = "PICTURES";
    char* argv[] = {program, which, nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program, &actions, nullptr, argv, environ);
    // The parent's write end is closed before reading, since the pipe reports its end only once no
    // writer is left.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return {};
    }
    std::string answer = childAnswer(out[0], child, kAnswerWaitMs, true);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    return answer;
#endif
}

}  // namespace

std::string picturesFolder(const std::string& fallback) {
    if (std::string asked = askPicturesFolder(); isFolder(asked)) return asked;
    return isFolder(fallback) ? fallback : ".";
}

std::string freeScreenshotPath(const std::string& folder, const std::string& prefix, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = folder + "/" + prefix + "-" + stamp;
    std::string path = stem + ".png";
    std::error_code error;
    // A second shot within the same second gets "-2", a third "-3". When existence cannot be
    // checked, exists() returns false and the loop ends with the current name.
    for (int n = 2; std::filesystem::exists(path, error); ++n) path = stem + "-" + std::to_string(n) + ".png";
    return path;
}

}  // namespace eng
