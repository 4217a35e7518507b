/*
 * Decides whether a world point reaches a node by walking up its parents for visibility and
 * clipping, then testing its own rectangle.
 */
#include "engine/ui/touch_reach.h"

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

bool reachesAt(const Node* node, Vec2 worldPoint) {
    return isTouchableAt(node, worldPoint) && hitsContent(node, worldPoint);
}

// Strict: exactly 12 units is still a press. Nothing is remembered, so a finger that comes back
// within range gives false again.
bool hasTurnedIntoDrag(const Touch& touch) { return touch.location.distance(touch.startLocation) > kDragThreshold; }

DragSurface* enclosingDragSurface(const Node* node) {
    for (Node* p = node->parent(); p; p = p->parent())
        if (auto* surface = dynamic_cast<DragSurface*>(p)) return surface;
    return nullptr;
}

}  // namespace eng
