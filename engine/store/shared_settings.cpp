#include "engine/store/shared_settings.h"

#include <memory>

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

void openSharedSettings(const std::string& folder) {
    instance() = std::make_unique<SettingsStore>(folder + "/" + SettingsStore::kFileName);
}

}  // namespace eng
