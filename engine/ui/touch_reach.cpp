/*
 * Decides whether a world point reaches a node by walking up its parents and testing the point in
 * each clipping parent's own space. The walk leaves out the node's own rectangle, which reachesAt
 * adds. No state is kept between calls.
 */
#include "engine/ui/touch_reach.h"

#include <algorithm>

namespace eng {

bool isTouchableAt(const Node* node, Vec2 worldPoint) {
    if (!node->isVisible()) return false;
    for (const Node* p = node->parent(); p; p = p->parent()) {
        if (!p->isVisible()) return false;
        if (p->clipsChildren() && !hitsContent(p, worldPoint)) return false;
    }
    return true;
}

bool hitsContent(const Node* node, Vec2 worldPoint) {
    const Size s = node->contentSize();
    return Rect(0, 0, s.width, s.height).contains(node->toNodeSpace(worldPoint));
}

Rect worldBounds(const Node& node) {
    const Size s = node.contentSize();
    const Vec2 corners[4] = {node.toWorldSpace({0, 0}), node.toWorldSpace({s.width, 0}),
                             node.toWorldSpace({0, s.height}), node.toWorldSpace({s.width, s.height})};
    // Any corner can be the extreme once the node is turned: 200 by 100 after a quarter turn,
    // unscaled, gives a box 100 by 200.
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool reachesAt(const Node* node, Vec2 worldPoint) {
    return isTouchableAt(node, worldPoint) && hitsContent(node, worldPoint);
}

// Exactly 12 units is still a press, and a finger that comes back within range reads as one again.
bool hasTurnedIntoDrag(const Touch& touch) { return touch.location.distance(touch.startLocation) > kDragThreshold; }

DragSurface* enclosingDragSurface(const Node* node) {
    // Starts at the parent, so a surface asking for itself gets the next one out.
    for (Node* p = node->parent(); p; p = p->parent())
        if (auto* surface = dynamic_cast<DragSurface*>(p)) return surface;
    return nullptr;
}

}  // namespace eng
