#pragma once
// Starts a desktop program without a shell, so its arguments reach it as
// they are, whatever characters they hold.

#include <string>
#include <vector>

// Starts argv[0], looked up on PATH, with argv as its arguments and the
// game's environment, and does not wait for it: the child is reaped in the
// background when it ends. Returns false, logging a warning, when the
// program cannot be started. argv must not be empty.
bool launchProgram(const std::vector<std::string>& argv);
