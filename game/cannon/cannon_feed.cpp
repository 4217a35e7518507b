/*
 * Keeps one shared list of codes and a read position that wraps at its end; next() needs a
 * non-empty list, so isActive() comes first.
 */
#include "game/cannon/cannon_feed.h"

#include <cstddef>

namespace {
std::vector<int> feedCodes;
size_t nextIndex = 0;
}  // namespace

namespace cannon_feed {

void set(std::vector<int> codes) {
    feedCodes = std::move(codes);
    nextIndex = 0;
}

bool isActive() { return !feedCodes.empty(); }

// With three codes the positions run 0, 1, 2, 0.
int next() {
    const int code = feedCodes[nextIndex];
    nextIndex = (nextIndex + 1) % feedCodes.size();
    return code;
}

}  // namespace cannon_feed
