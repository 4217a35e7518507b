/*
 * Keeps no retry state: each frame divisible by the interval, 0 included, asks the store afresh
 * what is unsaved.
 */
#include "engine/backend/settings_retry.h"

#include <chrono>

#include "engine/store/shared_settings.h"

namespace eng {

void retryUnsavedSettings(uint64_t frame) {
    if (frame % kFramesBetweenRetries != 0) return;
    SettingsStore& settings = sharedSettings();
    if (settings.hasUnsaved()) settings.saveUnsaved(std::chrono::milliseconds(0));
}

}  // namespace eng
