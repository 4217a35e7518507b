/*
 * Answers time queries from the system clock or from a hand-advanced counter, as one process-wide
 * flag selects.
 */
#include "engine/base/clock.h"

#include <chrono>

namespace eng {
namespace {
bool g_virtual = false;
int64_t g_virtualNanos = 0;
}  // namespace

void GameClock::useVirtualTime(bool enabled) {
    g_virtual = enabled;
    g_virtualNanos = 0;
}

void GameClock::advance(double seconds) {
    // Adding 0.5 rounds non-negative steps to the nearest nanosecond: 1/60 s adds 16666667.
    if (g_virtual) g_virtualNanos += static_cast<int64_t>(seconds * 1e9 + 0.5);
}

int64_t GameClock::nowNanoseconds() {
    if (g_virtual) return g_virtualNanos;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace eng
