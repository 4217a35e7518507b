#include "game/cannon/cannon_feed.h"

#include <cstddef>

namespace {
std::vector<int> g_codes;
size_t g_next = 0;
}  // namespace

namespace cannon_feed {

void set(std::vector<int> codes) {
    g_codes = std::move(codes);
    g_next = 0;
}

bool isActive() { return !g_codes.empty(); }

int next() {
    const int code = g_codes[g_next];
    g_next = (g_next + 1) % g_codes.size();
    return code;
}

}  // namespace cannon_feed
