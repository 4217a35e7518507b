/*
 * Walks the candidate folders in order, stops at the first that unusable() has nothing against,
 * and records the reason for each one before it.
 */
#include "engine/media/resource_folder.h"

#include <filesystem>
#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;

// Why the folder cannot serve, or an empty string.
std::string unusable(const fs::path& folder, const std::vector<std::string>& markers) {
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    // A failed status query, such as one refused for lack of permission, also ends up here as "not
    // found".
    if (!fs::exists(status)) return "not found";
    if (!fs::is_directory(status)) return "not a folder";
    // Opening the listing is the test itself; its entries are not used.
    fs::directory_iterator listing(folder, ec);
    if (ec) return "cannot be read: " + ec.message();
    // One marker is enough; with an empty marker list no folder is usable.
    for (const std::string& marker : markers)
        if (fs::is_regular_file(folder / marker, ec)) return {};
    return "holds none of the game's files";
}

}  // namespace

ResourceFolderSearch findResourceFolder(const std::vector<std::string>& candidates,
                                        const std::vector<std::string>& markers) {
    ResourceFolderSearch search;
    for (const std::string& candidate : candidates) {
        const std::string why = unusable(candidate, markers);
        if (why.empty()) {
            search.found = candidate;
            break;
        }
        search.passedOver.push_back("'" + candidate + "' (" + why + ")");
    }
    return search;
}

}  // namespace eng
