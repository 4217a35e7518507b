/*
 * Turns the generator's 32-bit draws into bounded integers, fractions and normal deviates.
 */
#include "tools/bot/bot_random.h"

#include <cmath>

#include "engine/base/random.h"

namespace bot {

int BotRandom::below(int count) { return count <= 1 ? 0 : int(eng::uniformBelow(gen_, uint32_t(count))); }

// The half step keeps the result above 0, so gaussian() can take its logarithm.
double BotRandom::unit() { return (double(gen_()) + 0.5) / 4294967296.0; }

double BotRandom::gaussian() {
    const double u = unit(), v = unit();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
}

}  // namespace bot
