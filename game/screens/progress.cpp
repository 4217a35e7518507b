/*
 * Turns the player's progress into stored text and back, and settles what to keep when the file
 * and this game differ. save() gives each key its own merge function, so the store can combine
 * both sides within one write. The merges take the higher value, so saving cannot lower progress
 * already in the file; clear() leaves them out.
 */
#include "game/screens/progress.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace progress {

// A list shorter than count gives fewer pieces, without padding: {3, 0, 2} with count 2 becomes
// "3,0".
std::string encode(const std::vector<int>& values, int count) {
    std::string text;
    for (int i = 0; i < count && i < int(values.size()); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(values[size_t(i)]);
    }
    return text;
}

// For a list of four, "3,,x7,2" gives 3, 0, 0, 2. An entry without a piece is not cleared, so
// callers wanting zeros must pass a zeroed list.
void decodeInto(const std::string& text, std::vector<int>& values) {
    size_t at = 0;
    size_t index = 0;
    while (at < text.size() && index < values.size()) {
        size_t comma = text.find(',', at);
        const std::string piece = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        errno = 0;
        const long v = std::strtol(piece.c_str(), nullptr, 10);
        // A damaged number too large for an int is held at the nearest limit.
        values[index] = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
        ++index;
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
}

// Searching downward makes the first win found the furthest, whatever gaps lie below: wins at 3
// and 7 give 8.
int unlockedByWins(const std::vector<int>& stars, const std::vector<int>& scores) {
    // The last level has no level after it to open.
    for (int n = kLevelCount - 1; n >= 1; --n) {
        const size_t i = size_t(n - 1);
        const bool won = (i < stars.size() && stars[i] > 0) || (i < scores.size() && scores[i] > 0);
        if (won) return n + 1;
    }
    return 1;
}

// Only the stored value is clamped: with 400 in the file and 12 here the result is 360.
eng::SettingsStore::Value higherLevel(const eng::SettingsStore::Value* inFile, const eng::SettingsStore::Value& mine) {
    const int own = std::get<int>(mine);
    const int* stored = inFile ? std::get_if<int>(inFile) : nullptr;
    // A damaged stored value can neither lock level 1 nor open levels that do not exist.
    return stored ? std::max(own, std::clamp(*stored, 1, kLevelCount)) : own;
}

// Stored "1,2" and own "3,0" merge to 3, 2 and then zeros up to 360 entries, because both lists
// start zeroed.
eng::SettingsStore::Value higherEntries(const eng::SettingsStore::Value* inFile,
                                        const eng::SettingsStore::Value& mine) {
    const std::string* stored = inFile ? std::get_if<std::string>(inFile) : nullptr;
    if (!stored) return mine;
    std::vector<int> best(kLevelCount, 0), theirs(kLevelCount, 0);
    decodeInto(std::get<std::string>(mine), best);
    decodeInto(*stored, theirs);
    for (size_t i = 0; i < best.size(); ++i) best[i] = std::max(best[i], theirs[i]);
    return encode(best, kLevelCount);
}

bool save(eng::SettingsStore& settings, int unlocked, const std::vector<int>& stars, const std::vector<int>& scores) {
    return settings.set({
        {kStarsKey, encode(stars, kLevelCount), higherEntries},
        {kScoresKey, encode(scores, kLevelCount), higherEntries},
        {kUnlockedKey, unlocked, higherLevel},
    });
}

// Merging here would bring the old progress back, as the higher stored values would win.
bool clear(eng::SettingsStore& settings) {
    return settings.set({{kStarsKey, std::string()}, {kScoresKey, std::string()}, {kUnlockedKey, 1}});
}

}  // namespace progress
