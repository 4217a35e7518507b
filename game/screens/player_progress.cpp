#include "game/screens/player_progress.h"

#include <algorithm>

#include "game/screens/progress.h"

PlayerProgress::PlayerProgress() : stars(progress::kLevelCount, 0), bestScores(progress::kLevelCount, 0) {}

void PlayerProgress::load(eng::SettingsStore& settings) {
    unlockedLevel = std::clamp(settings.getInt(progress::kUnlockedKey, 1), 1, progress::kLevelCount);
    progress::decodeInto(settings.getString(progress::kStarsKey, ""), stars);
    progress::decodeInto(settings.getString(progress::kScoresKey, ""), bestScores);
    // A won level opens the next one. Wins are saved whole, but a file saved
    // by an older version may hold a win's stars without its unlock.
    unlockedLevel = std::max(unlockedLevel, progress::unlockedByWins(stars, bestScores));
}

void PlayerProgress::recordWin(eng::SettingsStore& settings, int level, int score, int levelStars) {
    if (level < 1 || level > progress::kLevelCount) return;
    noteWin(level, score, levelStars);
    // One write for the whole win, so a kill can never keep half of it. A
    // failed save has said why; the win stays in memory, and later frames,
    // the next win or the end of the run save it.
    progress::save(settings, unlockedLevel, stars, bestScores);
    load(settings);
}

void PlayerProgress::noteWin(int level, int score, int levelStars) {
    if (level < 1 || level > progress::kLevelCount) return;
    if (level <= progress::kLevelCount - 1 && level >= unlockedLevel) unlockedLevel = level + 1;
    const size_t index = size_t(level - 1);
    if (bestScores[index] < score) bestScores[index] = score;
    if (stars[index] < levelStars) stars[index] = levelStars;
}

void PlayerProgress::reset(eng::SettingsStore& settings) {
    progress::clear(settings);
    *this = PlayerProgress();
    unlockedLevel = 1;
}

int PlayerProgress::unlockedPlanets() const {
    return unlockedLevel / progress::kLevelsPerPlanet + (unlockedLevel % progress::kLevelsPerPlanet != 0 ? 1 : 0);
}
