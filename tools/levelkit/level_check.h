#pragma once
// Checks a level file before the game ever sees it: the file's form (JSON,
// members, whole numbers, a grid of whole rows), the kinds in its cells, and
// whether its target can be played for at all (a rotating level needs an
// anchor as its pivot, a free-the-bunny level needs cages, big bubbles must
// fit in the grid without overlapping, a clear-the-top level must not start
// with its target already met).

#include <string>
#include <vector>

#include "tools/levelkit/level_file.h"

namespace levels {

struct Problem {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    std::string message;
};

// Everything wrong with a level file's text; empty when it is sound.
std::vector<Problem> checkLevelText(const std::string& text);
// The checks that need the parsed level (the grid's content and its targets).
std::vector<Problem> checkLevel(const LevelFile& level);

bool hasErrors(const std::vector<Problem>& problems);

}  // namespace levels
