#include "engine/action/action.h"

#include <algorithm>

namespace eng {

// Frame times are sums of 1/60; this slack lets 60 of them make a full second.
constexpr double kTimeSlack = 1e-7;

bool Action::isDone() const { return stepped_ && elapsed_ + kTimeSlack >= duration_; }

void Action::start(Node* target) {
    target_ = target;
    elapsed_ = 0;
    stepped_ = false;
    playing_ = true;
}

void Action::step(float seconds) {
    stepped_ = true;
    elapsed_ += seconds;
    double progress = duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0;
    if (elapsed_ + kTimeSlack >= duration_) progress = 1.0;
    update(static_cast<float>(progress));
}

void Action::stop() { playing_ = false; }

}  // namespace eng
