// The progress lists: the text decoder on its own, and the planet page
// loading the lists and the unlocked level through the settings store.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/store/settings_store.h"
#include "engine/store/shared_settings.h"
#include "fuzz/fuzz_support.h"
#include "game/screens/planet_page.h"
#include "game/screens/progress.h"

namespace {

constexpr const char* kFolder = "progress";

void decodeAlone(const std::string& text) {
    for (size_t length : {size_t(0), size_t(3), size_t(progress::kLevelCount)}) {
        std::vector<int> values(length, 7);
        progress::decodeInto(text, values);
        fuzz::expect(values.size() == length, "decoding keeps the list's length");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("progress");
    return 0;
}

// The first four bytes are the stored unlocked level, the rest both lists.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int unlocked = 0;
    const size_t head = size < sizeof unlocked ? size : sizeof unlocked;
    if (head > 0) std::memcpy(&unlocked, data, head);
    const std::string text(fuzz::bytesOf(data + head, size - head));
    decodeAlone(text);

    fuzz::clearFolder(kFolder);
    const std::string folder = (fuzz::root() / kFolder).string();
    {
        eng::SettingsStore stored(folder + "/" + eng::SettingsStore::kFileName);
        stored.setInt("unlockedLevels", unlocked);
        stored.setString("StarValues", text);
        stored.setString("BestScores", text);
    }
    eng::openSharedSettings(folder);
    PlanetPage::loadProgress();
    fuzz::expect(PlanetPage::unlockedLevel >= 1 && PlanetPage::unlockedLevel <= progress::kLevelCount,
                 "the unlocked level is a level of the game");
    fuzz::expect(PlanetPage::levelStars.size() == size_t(progress::kLevelCount), "one star count per level");
    fuzz::expect(PlanetPage::bestScores.size() == size_t(progress::kLevelCount), "one best score per level");
    return 0;
}
