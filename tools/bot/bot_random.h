#pragma once
// The bot's own seeded randomness: the colours it feeds the cannon and the
// noise on its aim. It never draws from the game's shared generator, so a
// replay of what it played runs the game's draws exactly as it saw them.

#include <cstdint>
#include <random>

namespace bot {

class BotRandom {
public:
    explicit BotRandom(uint32_t seed) : gen_(seed) {}
    // Uniform in [0, count).
    int below(int count);
    // Uniform in (0, 1).
    double unit();
    // Standard normal, by the Box-Muller transform (the same on every library).
    double gaussian();

private:
    std::mt19937 gen_;
};

}  // namespace bot
