#pragma once
// The shared 32-bit Mersenne twister. Draws are computed here rather than by
// the standard distributions, whose results differ between libraries, so a
// seed replays the same game everywhere.

#include <cstdint>
#include <random>

namespace eng {

std::mt19937& sharedRandom();
void seedSharedRandom(uint32_t seed);

// Uniform integer in [lo, hi], both inclusive; lo when hi < lo.
int randomInt(int lo, int hi);
// Uniform float in [0, 1).
float randomUnit();

// The same draws from any 32-bit generator.
template <class Generator>
uint32_t uniformBelow(Generator& gen, uint32_t bound);

}  // namespace eng

#include "engine/base/random_impl.h"
