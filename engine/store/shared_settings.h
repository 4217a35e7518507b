#pragma once
// The player's stored settings: one store for the whole process.

#include <string>

#include "engine/store/browser_storage.h"
#include "engine/store/settings_store.h"

namespace eng {

// The store opened last; until one is opened, a memory-only store.
SettingsStore& sharedSettings();
// Opens the settings file in this folder (created on the first save). An
// empty folder (no data folder could be chosen) gives a memory-only store and
// one warning saying so; nothing is ever written then. By default the file is
// written through the platform's layer: in a browser each save that lands is
// also written back to IndexedDB (browser_storage.h).
//
// Its saves never wait for another program's lock (they run on the frame's
// thread): a save that finds the lock held keeps its changes in memory, and
// the loop tries again on later frames (settings_retry.h); the program tries
// once more before it ends, waiting then if need be.
void openSharedSettings(const std::string& folder, FileLayer& files = settingsFileLayer());

}  // namespace eng
