#pragma once
// The player's progress as stored text: per-level lists as comma-separated
// decimal numbers, 360 of them.

#include <string>
#include <vector>

namespace PlayerProgress {

constexpr int kLevelCount = 360;
constexpr int kLevelsPerPlanet = 60;

// Joins the first count entries with "," between them.
std::string encode(const std::vector<int>& values, int count);
// Piece k (leading blanks allowed, reading up to the first character that
// cannot continue a number; no number reads 0) goes to index k. Entries after
// the last piece keep their value; pieces beyond the list are dropped.
void decodeInto(const std::string& text, std::vector<int>& values);

}  // namespace PlayerProgress
