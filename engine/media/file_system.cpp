/*
 * Finds files by name and reads them whole. A relative name is tried under the resource root
 * first, then in the search paths in the order they were added, and the first regular file wins;
 * an absolute name is used as it stands. readText() goes through this search and warns on failure,
 * while readFile() takes a path directly and fails without a message.
 */
#include "engine/media/file_system.h"

#include <cassert>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/media/media_warnings.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// The error_code form: a name too long or a folder we may not enter counts
// as "not here" instead of throwing.
bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

FileSystem::FileSystem(std::string resourceRoot) : resourceRoot_(std::move(resourceRoot)) {}

void FileSystem::addSearchPath(const std::string& relativeOrAbsolute) {
    assert(!relativeOrAbsolute.empty() && "the resource root is always searched; add a real folder");
    fs::path folder(relativeOrAbsolute);
    // Relative folders are joined to the resource root here, once: with root res, adding hd stores
    // res/hd.
    searchPaths_.push_back(folder.is_absolute() ? folder.string() : (fs::path(resourceRoot_) / folder).string());
}

std::string FileSystem::fullPath(const std::string& name) const {
    if (name.empty()) return {};
    fs::path wanted(name);
    if (wanted.is_absolute()) return isRegularFile(wanted) ? name : std::string();

    fs::path candidate = fs::path(resourceRoot_) / wanted;
    if (isRegularFile(candidate)) return candidate.string();
    for (const std::string& folder : searchPaths_) {
        candidate = fs::path(folder) / wanted;
        if (isRegularFile(candidate)) return candidate.string();
    }
    return {};
}

bool FileSystem::exists(const std::string& name) const { return !fullPath(name).empty(); }

std::optional<std::string> FileSystem::readText(const std::string& name) const {
    std::string path = fullPath(name);
    if (path.empty()) {
        warnOnce("file system: '%s' not found under '%s' or its %zu search paths", name.c_str(), resourceRoot_.c_str(),
                 searchPaths_.size());
        return std::nullopt;
    }
    std::optional<std::string> bytes = readFile(path);
    if (!bytes) warnOnce("file system: cannot read '%s'", path.c_str());
    return bytes;
}

std::optional<std::string> FileSystem::readFile(const std::string& path) {
    if (!isRegularFile(path)) return std::nullopt;
    // istream::read turns a failing read into badbit; an istreambuf_iterator
    // would let the library's exception escape instead.
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    // The last, partial chunk makes read() fail but still counts in gcount(). A file of 10000
    // bytes gives 8192, then 1808, then 0, which ends the loop.
    char buffer[8192];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) bytes.append(buffer, static_cast<size_t>(in.gcount()));
    // Reaching the end sets eofbit and failbit but not badbit, so an empty file returns an empty
    // string, not nullopt.
    if (!in.is_open() || in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace eng
