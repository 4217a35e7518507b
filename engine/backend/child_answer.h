#pragma once
// What a child process writes before it ends, read with a deadline: the
// window asks the pictures folder and the OpenGL renderer of other
// programs, and never waits on one for long.

#include <sys/types.h>

#include <string>

namespace eng {

// Reads `fd` (the child's end closed in this process) until the child
// closes it or `waitMs` pass, then closes `fd` and reaps `child` (killed
// when late). The answer; nothing when the child was late or, with
// `mustSucceed`, did not exit with 0.
std::string childAnswer(int fd, pid_t child, int waitMs, bool mustSucceed);

}  // namespace eng
