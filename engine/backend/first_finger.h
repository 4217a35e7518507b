#pragma once
// Which finger on a touch screen is the game's finger: the one that touched
// while no other was down, until it lifts. Fingers that join while it is
// down, or that stay down after it lifted, are passed over (they neither
// aim, fire nor tap); the next touch begins only when every finger has left
// the screen.

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

class FirstFinger {
public:
    // A finger touched the screen; true when its touch begins.
    bool down(std::int64_t finger);
    // True when the finger that moved is the one followed.
    bool moved(std::int64_t finger) const;
    // A finger left the screen; true when it was the one followed (its touch ends).
    bool up(std::int64_t finger);
    // Whether a touch is under way.
    bool following() const { return followed_.has_value(); }

private:
    std::vector<std::int64_t> down_;  // every finger on the screen
    std::optional<std::int64_t> followed_;
};

}  // namespace eng
