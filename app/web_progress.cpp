// What app/web/progress.js asks of the game when two tabs of the page share
// the player's progress: how a value saved in both is merged, and reading
// the settings again after the other tab's save was taken in.

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/store/shared_settings.h"
#include "game/screens/progress.h"

extern "C" {

// The value kept under `key` when this tab saved `mine` and another tab
// `stored`, by the rules the game's own saves merge with under the store's
// lock: the higher unlocked level, and per level the higher stars and best
// score. Values come as text (an integer's digits for the unlocked level);
// empty for a key without such a rule.
EMSCRIPTEN_KEEPALIVE const char* quillmere_merge_progress(const char* key, const char* stored, const char* mine) {
    static std::string merged;
    merged.clear();
    if (std::strcmp(key, progress::kUnlockedKey) == 0) {
        const eng::SettingsStore::Value theirs = int(std::strtol(stored, nullptr, 10));
        merged = std::to_string(std::get<int>(progress::higherLevel(&theirs, int(std::strtol(mine, nullptr, 10)))));
    } else if (std::strcmp(key, progress::kStarsKey) == 0 || std::strcmp(key, progress::kScoresKey) == 0) {
        const eng::SettingsStore::Value theirs = std::string(stored);
        merged = std::get<std::string>(progress::higherEntries(&theirs, std::string(mine)));
    }
    return merged.c_str();
}

// Opens the settings file again, so that what the other tab saved, now in
// this tab's folder, is what the game reads next (the planet map reads the
// progress as it opens).
EMSCRIPTEN_KEEPALIVE void quillmere_reload_settings() {
    const std::string path = eng::sharedSettings().path();
    if (path.empty()) return;
    eng::openSharedSettings(path.substr(0, path.rfind('/')));
}
}
