#pragma once
// The one-line JSON description of the game that the `state` script command
// prints.

#include <string>

struct GameContext;

// The sounds it lists are those the context's player played since the last line.
std::string currentStateLine(GameContext& context);
