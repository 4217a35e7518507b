#pragma once
// Where the focus goes: plain geometry on the controls' world rectangles,
// with no nodes involved.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/ui/focusable.h"

namespace eng {

// A control as the choice sees it: its rectangle in world coordinates and
// the part of a paged view it is on (0 outside one).
struct FocusSpot {
    Rect rect;
    size_t part = 0;
};

// The spot a direction key moves to from `from`: among the spots whose
// centre and near edge lie that way past the middle of `from`, the nearest
// along the direction, with what lies off
// to the side (beyond the overlap of the two rectangles) counted twice. None
// when nothing lies that way.
std::optional<size_t> nearestSpot(const Rect& from, const std::vector<FocusSpot>& spots, FocusDirection direction);

// The spots' indexes in the order Tab visits them: part by part, then row by
// row from the top (a spot whose centre is level with a row's first spot,
// within half its height, joins the row), each row from the left.
std::vector<size_t> readingOrder(const std::vector<FocusSpot>& spots);

}  // namespace eng
