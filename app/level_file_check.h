#pragma once
// Checks a file named with --level-file before the game reads it. The game's
// reader forgives almost anything (a value it cannot use reads as 0), which is
// right for its own level files but lets a file that is no level at all play
// as an empty board, won at once. A file passes when the game's reader finds
// it exact and playable, as the level tools require (game/board/level_file.h).

#include <optional>
#include <string>

// Nothing when the text is a level; otherwise "NAME:LINE: what is wrong".
std::optional<std::string> levelFileProblem(const std::string& text, const std::string& name);
