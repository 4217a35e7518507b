#pragma once
// Template bodies of random.h.

namespace eng {

// Rejection sampling on the generator's raw output; bound 0 means the full range.
template <class Generator>
uint32_t uniformBelow(Generator& gen, uint32_t bound) {
    const uint64_t span = static_cast<uint64_t>(Generator::max()) - Generator::min() + 1;
    if (bound == 0) return static_cast<uint32_t>(gen() - Generator::min());
    const uint64_t limit = span - span % bound;
    uint64_t v;
    do {
        v = static_cast<uint64_t>(gen() - Generator::min());
    } while (v >= limit);
    return static_cast<uint32_t>(v % bound);
}

}  // namespace eng
