#pragma once
// Option values of the level tool that its parser cannot read by itself.

#include <optional>
#include <string>
#include <utility>

// "A-B" or "N" within [lo, hi], A no more than B; nothing when it is neither.
std::optional<std::pair<int, int>> parseLevelRange(const std::string& text, int lo, int hi);
