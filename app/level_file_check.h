#pragma once
// Checks a file named with --level-file before the game reads it. The game's
// reader forgives almost anything (a value it cannot use reads as 0), which is
// right for its own level files but leaves a file that is no level at all
// playing as nothing. A level is one JSON object, read up to its last "}",
// whose "leveltype" is 1 or 2 (scrolling) or 3 (rotating); the other members
// are left to the reader.

#include <optional>
#include <string>

// Nothing when the text is a level; otherwise "NAME:LINE: what is wrong".
std::optional<std::string> levelFileProblem(const std::string& text, const std::string& name);
