/*
 * Keeps the set of touching fingers and, apart from it, the followed one, which down() picks,
 * moved() compares and up() clears.
 */
#include "engine/backend/first_finger.h"

#include <algorithm>

namespace eng {

bool FirstFinger::down(std::int64_t finger) {
    if (std::find(down_.begin(), down_.end(), finger) != down_.end()) return false;
    const bool first = down_.empty();
    down_.push_back(finger);
    if (first) followed_ = finger;
    return first;
}

bool FirstFinger::moved(std::int64_t finger) const { return followed_ == finger; }

bool FirstFinger::up(std::int64_t finger) {
    auto it = std::find(down_.begin(), down_.end(), finger);
    if (it == down_.end()) return false;
    down_.erase(it);
    if (followed_ != finger) return false;
    // Fingers still in down_ keep the next down() from beginning a touch.
    followed_.reset();
    return true;
}

}  // namespace eng
