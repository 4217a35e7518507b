#pragma once
// Colour codes that new cannon bubbles take in turn instead of a random draw
// (set from the command line, for tests and replays). Empty: random draws.
// One feed serves a whole run, so a level started again goes on where the
// last one left the list.

#include <cstddef>
#include <vector>

class CannonFeed {
public:
    void set(std::vector<int> codes);
    bool isActive() const { return !codes_.empty(); }
    // The next code, round and round the list.
    int next();

private:
    std::vector<int> codes_;
    size_t next_ = 0;
};
