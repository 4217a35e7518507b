/*
 * Gives a fuzz target its private folder, its log sink and its way to fail. One Folder object
 * holds the path: setUp fills it, and the file helpers resolve their names against it through
 * root(), so setUp has to run before any of them. The log sink is global and the last one set
 * wins, so countWarnings takes effect only when called after setUp.
 */
#include "fuzz/fuzz_support.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/base/log.h"
#include "engine/media/shared_files.h"

namespace fuzz {
namespace {

// Removes the run's folder when the fuzzer exits normally; a crashed run
// leaves it behind for a look.
struct Folder {
    std::filesystem::path path;
    ~Folder() {
        // With an error_code, remove_all reports failure without throwing, which matters inside a
        // destructor. The path is empty when setUp never ran, and then nothing is removed.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// Built on first use and destroyed at normal exit. The abort in expect skips static destructors,
// which is how a failed run keeps its files.
Folder& folder() {
    static Folder f;
    return f;
}

}  // namespace

void setUp(const char* targetName) {
    // Readers warn about every bad input; at thousands of inputs a second
    // that drowns the fuzzer's own report.
    eng::setLogSink([](eng::LogLevel, const std::string&) {});
    Folder& f = folder();
    // The process id keeps parallel runs of one target apart: "level" in process 4321 gets
    // quillmere-level-4321.
    f.path = std::filesystem::temp_directory_path() /
             ("quillmere-" + std::string(targetName) + "-" + std::to_string(::getpid()));
    // Ids are reused, so a folder left by an earlier crashed run may already have this name.
    std::filesystem::remove_all(f.path);
    std::filesystem::create_directories(f.path);
    eng::setSharedResourceRoot(f.path.string());
}

void countWarnings(int* counter) {
    const bool print = std::getenv("QUILLMERE_FUZZ_LOG") != nullptr;
    // The sink keeps the raw pointer, so the counter must outlive it. The environment is read
    // once, before the sink is set.
    eng::setLogSink([counter, print](eng::LogLevel level, const std::string& line) {
        // Only this exact level counts; lines of other levels, errors included, are dropped.
        if (level != eng::LogLevel::Warning) return;
        ++*counter;
        if (print) std::fprintf(stderr, "warning: %s\n", line.c_str());
    });
}

const std::filesystem::path& root() { return folder().path; }

void writeFile(const std::string& name, std::string_view bytes) {
    const std::filesystem::path path = root() / name;
    std::filesystem::create_directories(path.parent_path());
    // Truncation keeps the tail of a longer previous input out of this one. The temporary stream
    // closes at the end of the statement, so the file can be read at once.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

void writePng(const std::string& name, int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    expect(s != nullptr, "SDL makes a surface for the page image");
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    const std::filesystem::path path = root() / name;
    std::filesystem::create_directories(path.parent_path());
    expect(IMG_SavePNG(s, path.c_str()) == 0, "SDL_image writes the page image");
    SDL_FreeSurface(s);
}

void clearFolder(const std::string& name) {
    const std::filesystem::path path = root() / name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

void expect(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

}  // namespace fuzz
