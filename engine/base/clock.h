#pragma once
// The clock the game reads for "now". Real time on the desktop; in headless
// runs a virtual clock that only moves when a frame is stepped.

#include <cstdint>

namespace eng {

class GameClock {
public:
    static void useVirtualTime(bool enabled);
    // Moves the virtual clock on; no effect on real time.
    static void advance(double seconds);
    // Nanoseconds since the epoch (real) or since the run began (virtual).
    static int64_t nowNanoseconds();
};

}  // namespace eng
