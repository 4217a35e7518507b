#pragma once
// Which widget a touch reaches. A widget answers a touch only while it and
// every parent are visible, and only where no clipping parent cuts it away;
// the touch is tested in the widget's own space, so scaled or moved parents
// do not matter.
//
// Widgets inside a scrolling container (a drag surface) hand their touches
// on to it, so that a press that turns into a drag moves the container
// instead of clicking.

#include "engine/base/geometry.h"
#include "engine/input/input_events.h"
#include "engine/scene/node.h"

namespace eng {

// How far (design units) a finger may wander before its press counts as a drag.
constexpr float kDragThreshold = 12.0f;

// True when the node and all its parents are visible and the world point lies
// inside every parent that clips its children.
bool isTouchableAt(const Node* node, Vec2 worldPoint);

// True when the world point falls inside the node's content rectangle.
bool hitsContent(const Node* node, Vec2 worldPoint);

// The node's content rectangle in world coordinates (the box around its
// corners when turned).
Rect worldBounds(const Node& node);

// Both: the point is on the node where it can be seen.
bool reachesAt(const Node* node, Vec2 worldPoint);

// True once the finger has travelled farther than the drag threshold from
// where it went down.
bool hasTurnedIntoDrag(const Touch& touch);

// A container that scrolls when dragged. Widgets inside it forward the
// phases of the touches they claim; the surface decides whether they drag.
class DragSurface {
public:
    virtual ~DragSurface() = default;
    // A touch a child claimed. Delivering the same phase twice (from the
    // child and from the surface's own listener) has no extra effect.
    virtual void followChildTouch(TouchPhase phase, const Touch& touch) = 0;
};

// The nearest parent of the node that is a drag surface, or null.
DragSurface* enclosingDragSurface(const Node* node);

}  // namespace eng
