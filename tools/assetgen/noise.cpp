/*
 * Makes repeatable random numbers and smooth noise from integer mixing, so a result depends on the
 * seed and arguments alone. fractalNoise sums octaves of valueNoise, which blends hashed values at
 * the four corners of a grid cell.
 */
#include "tools/assetgen/noise.h"

#include <cmath>

namespace ag {

uint32_t Rng::next() {
    // splitmix64: tiny, fast and the same on every platform.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 32);
}

// 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below 1.
float Rng::unit() { return float(next() >> 8) / float(1u << 24); }

int Rng::integer(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }

namespace {

float lattice(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

float smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float valueNoise(float x, float y, uint32_t seed) {
    // floor, unlike a cast, rounds negatives down: -0.3 falls in cell -1 at 0.7, so cells join
    // evenly across zero.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float tx = smooth(x - fx), ty = smooth(y - fy);
    const float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fractalNoise(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, total = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(x * f, y * f, seed + uint32_t(i) * 101u) * amp;
        total += amp;
        amp *= 0.5f;
        f *= 2.0f;
    }
    // Four octaves weigh 0.9375 in total; dividing by that restores 0..1. Needs at least one
    // octave.
    return sum / total;
}

}  // namespace ag
