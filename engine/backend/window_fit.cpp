#include "engine/backend/window_fit.h"

#include <algorithm>
#include <cmath>

namespace eng {

Size pillarboxedFrame(Size window) {
    if (window.width <= 0 || window.height <= 0) return window;
    if (window.width <= window.height * kWidestFrameAspect) return window;
    return {window.height * kWidestFrameAspect, window.height};
}

Size fittedFrame(Size frame, Size window) {
    if (frame.width <= 0 || frame.height <= 0) return frame;
    // Whole pixels, one side the window's own: the renderer then draws the
    // picture one to one, with no scaling.
    if (window.width / frame.width <= window.height / frame.height)
        return {std::floor(window.width),
                std::min(std::floor(window.height), std::round(frame.height * window.width / frame.width))};
    return {std::min(std::floor(window.width), std::round(frame.width * window.height / frame.height)),
            std::floor(window.height)};
}

}  // namespace eng
