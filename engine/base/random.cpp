#include "engine/base/random.h"

namespace eng {

std::mt19937& sharedRandom() {
    static std::mt19937 engine(5489u);
    return engine;
}

void seedSharedRandom(uint32_t seed) { sharedRandom().seed(seed); }

int randomInt(int lo, int hi) {
    if (hi <= lo) return lo;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo + 1);
    return static_cast<int>(static_cast<int64_t>(lo) + uniformBelow(sharedRandom(), span));
}

float randomUnit() {
    // 24 random bits: every value is exact in a float and below 1.
    return static_cast<float>(sharedRandom()() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace eng
