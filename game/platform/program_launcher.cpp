#include "game/platform/program_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/base/log.h"

extern char** environ;

bool launchProgram(const std::vector<std::string>& argv) {
    assert(!argv.empty() && !argv.front().empty());
#ifdef __EMSCRIPTEN__
    // A page starts no programs.
    eng::logWarning("cannot start %s: there are no programs in the browser", argv.front().c_str());
    return false;
#else
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    int error = posix_spawnp(&child, args.front(), nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        eng::logWarning("cannot start %s: %s", argv.front().c_str(), std::strerror(error));
        return false;
    }
    // An opener may run as long as the page it opened, so it is waited for
    // off the main thread; unreaped, every page opened would leave a zombie.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}
