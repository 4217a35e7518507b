#pragma once
// Deterministic randomness for the art: a small seeded generator and smooth
// value noise. Never seeded from the clock, so every run draws the same.

#include <cstdint>

namespace ag {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint32_t next();
    // Uniform in [0, 1).
    float unit();
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    int integer(int lo, int hiInclusive);

private:
    uint64_t state_;
};

// Smooth noise in 0..1 with features about one unit apart.
float valueNoise(float x, float y, uint32_t seed);
// Several octaves of value noise, 0..1.
float fractalNoise(float x, float y, uint32_t seed, int octaves = 4);

}  // namespace ag
