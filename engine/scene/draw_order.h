#pragma once
// The order in which a tree is drawn: children with a negative local z-order
// before their parent, the rest after it; then nodes with a global z-order
// are moved, stably, behind (negative) or in front of (positive) the rest.

#include <vector>

#include "engine/scene/node.h"

namespace eng {

// Every node of the tree under root, root included, back to front. Hidden
// subtrees are left out unless asked for.
std::vector<Node*> drawOrder(Node* root, bool includeHidden);

}  // namespace eng
