#pragma once
// A pane that holds more than it shows (a scroll or page view). The key
// focus asks it to bring the focused control into view, and orders Tab by
// the part (page) each control is on.

#include <cstddef>

#include "engine/scene/node.h"

namespace eng {

class RevealingPane {
public:
    virtual ~RevealingPane() = default;
    // Moves, over a short while, so that this descendant can be seen whole.
    virtual void reveal(const Node& descendant) = 0;
    // The part of the pane that holds the descendant, in reading order.
    virtual size_t partOf(const Node&) const { return 0; }
};

// The nearest parent of the node that is a revealing pane, or null.
RevealingPane* enclosingPane(const Node* node);

}  // namespace eng
