#include "game/cannon/cannon_feed.h"

#include <utility>

void CannonFeed::set(std::vector<int> codes) {
    codes_ = std::move(codes);
    next_ = 0;
}

int CannonFeed::next() {
    const int code = codes_[next_];
    next_ = (next_ + 1) % codes_.size();
    return code;
}
