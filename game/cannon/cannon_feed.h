#pragma once
// Colour codes that new cannon bubbles take in turn instead of a random draw
// (set from the command line, for tests and replays). Empty: random draws.

#include <vector>

namespace cannon_feed {

void set(std::vector<int> codes);
bool isActive();
// The next code, round and round the list.
int next();

}  // namespace cannon_feed
