#include "engine/stage/frame_pacer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace eng {
namespace {

// A wake this close before a deadline counts as on time: the clock and the
// deadlines are sums of the same steps, rounded differently.
constexpr double kSlackSeconds = 1e-7;

}  // namespace

FramePacer::FramePacer(double stepSeconds, int maxSteps) : step_(stepSeconds), maxSteps_(maxSteps) {
    assert(stepSeconds > 0 && maxSteps >= 1 && "a pacer steps forward");
}

void FramePacer::restart(double now) {
    origin_ = now;
    counted_ = 0;
}

double FramePacer::nextStepAt() const { return origin_ + double(counted_) * step_; }

int FramePacer::takeSteps(double now) {
    const double late = now - nextStepAt() + kSlackSeconds;
    if (!(late >= 0)) return 0;  // NaN too
    // Deadlines stay on the grid of whole steps from the restart, so a turn
    // that wakes a little late does not push every later step back with it.
    const double owed = std::floor(late / step_) + 1;
    if (owed <= maxSteps_) {
        counted_ += long(owed);
        return int(owed);
    }
    letGo_ += long(std::min(owed - maxSteps_, 1e9));
    origin_ = now;
    counted_ = 1;
    return maxSteps_;
}

}  // namespace eng
