#pragma once
// The player's progress as stored: the highest unlocked level and two
// per-level lists (stars, best scores) as comma-separated decimal numbers,
// 360 of them, saved together so a win is on disk whole or not at all.

#include <string>
#include <vector>

#include "engine/store/settings_store.h"

namespace progress {

constexpr int kLevelCount = 360;
constexpr int kLevelsPerPlanet = 60;

constexpr const char* kUnlockedKey = "unlockedLevels";
constexpr const char* kStarsKey = "StarValues";
constexpr const char* kScoresKey = "BestScores";

// Joins the first count entries with "," between them.
std::string encode(const std::vector<int>& values, int count);
// Piece k (leading blanks allowed, reading up to the first character that
// cannot continue a number; no number reads 0) goes to index k. Entries after
// the last piece keep their value; pieces beyond the list are dropped.
void decodeInto(const std::string& text, std::vector<int>& values);

// The level after the last one with stars or a best score (only a win
// records either); 1 when none has. Level 360 opens nothing.
int unlockedByWins(const std::vector<int>& stars, const std::vector<int>& scores);

// Merges for the three keys, keeping the better of what the file holds and
// what this game has: the higher unlocked level, and for each level the
// higher stars and best score.
eng::SettingsStore::Value higherLevel(const eng::SettingsStore::Value* inFile, const eng::SettingsStore::Value& mine);
eng::SettingsStore::Value higherEntries(const eng::SettingsStore::Value* inFile, const eng::SettingsStore::Value& mine);

// Saves all three keys in one write, merged with the file as above (so a
// second game on the same folder loses nothing). True when written.
bool save(eng::SettingsStore& settings, int unlocked, const std::vector<int>& stars, const std::vector<int>& scores);
// Stores a start afresh in one write, unmerged: level 1 open, no stars, no
// best scores. True when written.
bool clear(eng::SettingsStore& settings);

}  // namespace progress
