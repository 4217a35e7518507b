/*
 * Connects the shared pack list to the page's downloader. At start-up it reads the list, links
 * duplicate files to their one stored copy, and installs the fetcher last; the page later calls
 * the exported functions to mark each pack arrived or failed.
 */
#include "engine/backend/browser_packs.h"

#include <emscripten.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/media/file_packs.h"
#include "engine/media/shared_files.h"

namespace eng {
namespace {

constexpr const char* kPackList = "packs.json";

EM_JS(void, pageFetchPack, (const char* name, const char* address, const char* root),
      { Module.fetchPack(UTF8ToString(name), UTF8ToString(address), UTF8ToString(root)); });

}  // namespace

void startBrowserPacks() {
    FileSystem& files = sharedFiles();
    // Without a list no fetcher is set, and nothing is logged.
    if (!files.exists(kPackList)) return;
    const std::optional<std::string> list = files.readText(kPackList);
    if (!list || !sharedPacks().readList(*list)) {
        logWarning("resource packs: cannot read '%s'; only the first download's files are there", kPackList);
        return;
    }
    for (const auto& [name, same] : sharedPacks().aliases()) {
        const std::string path = files.resourceRoot() + "/" + name;
        std::error_code failed;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), failed);
        // The link is made at name and points to same. This call overwrites the error from
        // creating the folders, but a missing folder makes the link fail too, so one check is
        // enough.
        std::filesystem::create_symlink(files.resourceRoot() + "/" + same, path, failed);
        if (failed) logWarning("resource packs: cannot give '%s' the name '%s'", same.c_str(), name.c_str());
    }
    // "/./resources" as the program found it: the page makes each folder of the path.
    const std::string root = std::filesystem::path(files.resourceRoot()).lexically_normal().string();
    // The root is captured by value because the fetcher outlives this function.
    sharedPacks().setFetcher(
        [root](const FilePack& pack) { pageFetchPack(pack.name.c_str(), pack.address.c_str(), root.c_str()); });
}

}  // namespace eng

extern "C" {

// C linkage and the keep-alive mark let the page find this function by its plain name.
EMSCRIPTEN_KEEPALIVE void quillmere_pack_arrived(const char* name) { eng::sharedPacks().markArrived(name); }

EMSCRIPTEN_KEEPALIVE void quillmere_pack_failed(const char* name) {
    eng::logWarning("resource packs: '%s' did not download", name);
    eng::sharedPacks().markFailed(name);
}
}
