#pragma once
// The one-line JSON description of the game that the `state` script command
// prints.

#include <string>

std::string currentStateLine();
