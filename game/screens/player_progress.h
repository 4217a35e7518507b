#pragma once
// How far the player has come: the highest unlocked level and each level's
// best stars and score, as loaded from the stored settings (progress.h says
// how they are stored).

#include <vector>

#include "engine/store/settings_store.h"

struct PlayerProgress {
    PlayerProgress();

    // The stored keys, read again; a damaged value can neither lock level 1
    // nor open levels that do not exist.
    void load(eng::SettingsStore& settings);
    // Records a win of the level (unlock, best score, best stars) and saves
    // it in one write, merged with what the file holds; then reads back the
    // file, so that wins of another game on the same folder show here too.
    void recordWin(eng::SettingsStore& settings, int level, int score, int stars);
    // The same win in memory only, saved nowhere.
    void noteWin(int level, int score, int stars);
    // Forgets every win, here and in the store: only level 1 is open.
    void reset(eng::SettingsStore& settings);
    // Planets with an open level.
    int unlockedPlanets() const;

    int unlockedLevel = 0;
    // By level, from level 1.
    std::vector<int> stars;
    std::vector<int> bestScores;
};
