/*
 * Keeps the process's one SettingsStore behind a function-local pointer, built as a memory-only
 * store on first use if nothing was opened. Opening replaces and destroys that store, so a
 * reference obtained earlier must not be used afterwards.
 */
#include "engine/store/shared_settings.h"

#include <memory>

#include "engine/base/log.h"

namespace eng {
namespace {
std::unique_ptr<SettingsStore>& instance() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}
}  // namespace

SettingsStore& sharedSettings() {
    if (!instance()) instance() = std::make_unique<SettingsStore>(std::string());
    return *instance();
}

void openSharedSettings(const std::string& folder, FileLayer& files) {
    if (folder.empty()) {
        // Never a path relative to the root or the working folder instead.
        logWarning(
            "settings: no data folder (neither XDG_DATA_HOME nor HOME is set); progress is kept in memory "
            "only and lost when the game ends");
        instance() = std::make_unique<SettingsStore>(std::string(), files);
        return;
    }
    instance() = std::make_unique<SettingsStore>(folder + "/" + SettingsStore::kFileName, files);
    // From here on, set gives up as soon as it finds the lock held.
    instance()->setLockTimeout(std::chrono::milliseconds(0));
}

}  // namespace eng
