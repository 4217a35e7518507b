#pragma once
// A row of small dots telling which page of several is shown: one dot per
// page, the current one bright, the others dim. Drawn as coloured discs, no
// image needed. The node's content size spans the row; anchored at its centre.

#include <cstddef>

#include "engine/scene/node.h"

namespace eng {

class PageDots : public Node {
public:
    static constexpr float kRadius = 6.0f;
    // Centre to centre.
    static constexpr float kSpacing = 24.0f;
    static constexpr Color4 kCurrentColor{255, 255, 255, 255};
    static constexpr Color4 kOtherColor{255, 255, 255, 90};

    static PageDots* create(size_t pageCount);

    size_t pageCount() const { return count_; }
    void setPageCount(size_t count);
    size_t currentPage() const { return current_; }
    void setCurrentPage(size_t index);
    // Centre of a dot in the node's space.
    Vec2 dotCentre(size_t index) const;

    void draw(Canvas& canvas, const DrawState& state) const override;

protected:
    explicit PageDots(size_t pageCount);

private:
    size_t count_ = 0;
    size_t current_ = 0;
};

}  // namespace eng
