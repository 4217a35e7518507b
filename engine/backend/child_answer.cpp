/*
 * Gathers a child's output in a poll and read loop under one deadline. Each way out of the loop
 * passes through close, a kill if late, and waitpid before the answer is judged.
 */
#include "engine/backend/child_answer.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace eng {

// Answers are a line or a name: longer ones are cut.
constexpr size_t kLongestAnswer = 4096;

std::string childAnswer(int fd, pid_t child, int waitMs, bool mustSucceed) {
    std::string answer;
    bool timedOut = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        // Worked out afresh each round, so interruptions and small writes do not extend the wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        const int ready = left.count() > 0 ? ::poll(&p, 1, int(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            timedOut = true;
            break;
        }
        char buffer[512];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Checked before appending: at exactly 4096 bytes another 512 still fit, so an answer can
        // reach 4608.
        if (n <= 0 || answer.size() > kLongestAnswer) break;
        answer.append(buffer, size_t(n));
    }
    ::close(fd);
    if (timedOut) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // With mustSucceed, a child ended by a signal also counts as failed.
    if (timedOut || (mustSucceed && (!WIFEXITED(status) || WEXITSTATUS(status) != 0))) return {};
    return answer;
}

}  // namespace eng
