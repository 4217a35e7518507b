/*
 * Keeps the node tree: who holds whom, the order of siblings, the transforms between spaces, and
 * the news of entering and leaving the running scene. Adding a child retains it and, under a
 * running parent, enters it at once; removal runs the exit, the optional cleanup and the unlinking
 * before the reference is released. Entering goes from parent to children and leaving from
 * children to parent, with the registered watchers told at each step. Sorting is put off until the
 * children are asked for in order.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/node_watcher.h"

namespace eng {
namespace {
// One counter for all nodes, so no two insertions or reorderings share a number and ties in
// z-order have a definite answer.
uint64_t g_nextArrival = 1;

// Built on first use, so a watcher can register during static initialisation.
std::vector<NodeWatcher*>& watchers() {
    static std::vector<NodeWatcher*> registered;
    return registered;
}

// By index: a watcher made during a call (its singleton's first use) joins
// the list, and hears this call too.
template <class Tell>
void tellWatchers(Tell tell) {
    for (size_t i = 0; i < watchers().size(); ++i) tell(*watchers()[i]);
}
}  // namespace

// There is no way to unregister, so a watcher has to outlive the last node that might call it.
void watchNodes(NodeWatcher* watcher) {
    assert(watcher && std::find(watchers().begin(), watchers().end(), watcher) == watchers().end());
    watchers().push_back(watcher);
}

Node* Node::create() { return new Node(); }

Node::Node() = default;

Node::~Node() {
    // Watchers are told first, while the children are still linked.
    tellWatchers([this](NodeWatcher& w) { w.nodeDestroyed(*this); });
    for (Node* child : children_) {
        // A child that someone else still holds lives on as a root, without a pointer to this dead
        // parent.
        child->parent_ = nullptr;
        child->release();
    }
}

// --- Tree -------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child->localZ_); }

void Node::addChild(Node* child, int localZ) { insertChild(child, localZ); }

void Node::addChild(Node* child, int localZ, int tag) {
    // The tag is set before insertion so that an onEnter() triggered by it already sees it.
    child->tag_ = tag;
    insertChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
    child->name_ = name;
    insertChild(child, localZ);
}

void Node::insertChild(Node* child, int localZ) {
    assert(child && "adding a null child");
    assert(child->parent_ == nullptr && "a node has one parent");
    assert(child != this);
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZ;
    child->arrival_ = g_nextArrival++;
    children_.push_back(child);
    childrenSorted_ = false;
    // Entering comes last: the callback may use the parent or change the list, so the links must
    // be complete.
    if (running_) child->onEnter();
}

const std::vector<Node*>& Node::children() const {
    sortChildren();
    return children_;
}

void Node::sortChildren() const {
    if (childrenSorted_) return;
    // std::sort is not stable; the arrival number keeps equal z-orders in order. Arrivals 5, 6, 7
    // with z 0, -1, 0 sort to 6, 5, 7.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

Node* Node::childByName(std::string_view name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::childByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    // The null check also serves removeChildByName(), which passes on a failed lookup.
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
    // The position is looked up only after detaching, because the exit callbacks may have changed
    // the list.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->release();
}

void Node::detachChild(Node* child, bool cleanup) {
    // Exit runs while the parent link still stands, so onExit() can reach the parent. Without
    // cleanup, this step leaves the actions and timers in place for a later return.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
}

void Node::removeChildByName(std::string_view name, bool cleanup) { removeChild(childByName(name), cleanup); }

void Node::removeAllChildren(bool cleanup) {
    std::vector<Node*> old;
    // Emptying the list first keeps callbacks from disturbing the loop; a child they add lands in
    // the new list and stays.
    old.swap(children_);
    for (Node* child : old) {
        detachChild(child, cleanup);
        child->release();
    }
}

// --- Placement --------------------------------------------------------------

void Node::setPosition(Vec2 p) { position_ = p; }

void Node::setPositionFraction(Vec2 fraction) {
    // Worked out once from the parent's present size: {0.5, 0.25} in 960 by 640 gives {480, 160}.
    // A later resize does not move the node, and without a parent the result is the origin.
    Size s = parent_ ? parent_->contentSize_ : Size{};
    position_ = {fraction.x * s.width, fraction.y * s.height};
}

void Node::setAnchor(Vec2 a) { anchor_ = a; }
void Node::setPlacedByCorner(bool ignore) { ignoreAnchor_ = ignore; }
void Node::setContentSize(Size s) { contentSize_ = s; }
void Node::setScale(float s) { scaleX_ = scaleY_ = s; }
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}
void Node::setRotation(float degrees) { rotation_ = degrees; }

void Node::setLocalZOrder(int z) {
    localZ_ = z;
    // A fresh number is taken even when z is unchanged, which moves the node after its equals.
    arrival_ = g_nextArrival++;
    if (parent_) parent_->childrenSorted_ = false;
}

// --- Space conversions ------------------------------------------------------

Affine Node::localTransform() const {
    // The anchor is the pivot of rotation and scale. Ordinarily it also sits
    // at the position; nodes that ignore it for placement put their
    // bottom-left corner there instead.
    const double ax = static_cast<double>(anchor_.x) * contentSize_.width;
    const double ay = static_cast<double>(anchor_.y) * contentSize_.height;
    double px = position_.x, py = position_.y;
    if (ignoreAnchor_) {
        px += ax;
        py += ay;
    }
    // Read right to left: anchor to the origin, scale and turn, then out to the position. Unscaled
    // and unturned, a 100 by 50 node with a centred anchor at (200, 100) has its corner at (150,
    // 75), or at (200, 100) when placed by corner.
    return Affine::translation(px, py) * Affine::rotationScale(rotation_, scaleX_, scaleY_) *
           Affine::translation(-ax, -ay);
}

Affine Node::worldTransform() const {
    Affine m = localTransform();
    // Each ancestor multiplies from the left, up to and including the root. Nothing is cached, so
    // the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
    return m;
}

Vec2 Node::toNodeSpace(Vec2 worldPoint) const { return worldTransform().inverse().apply(worldPoint); }

Vec2 Node::toWorldSpace(Vec2 nodePoint) const { return worldTransform().apply(nodePoint); }

Rect Node::boundingBox() const { return localTransform().applyRect({0, 0, contentSize_.width, contentSize_.height}); }

// --- Stage ------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    tellWatchers([this](NodeWatcher& w) { w.nodeEntered(*this); });
    // Copy: an onEnter may add or remove siblings.
    std::vector<Node*> kids = children_;
    for (Node* child : kids)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    std::vector<Node*> kids = children_;
    for (Node* child : kids)
        if (child->parent_ == this && child->running_) child->onExit();
    // Bodies leave while the node still runs: its listeners hear the contacts end.
    tellWatchers([this](NodeWatcher& w) { w.nodeLeaving(*this); });
    running_ = false;
    tellWatchers([this](NodeWatcher& w) { w.nodeLeft(*this); });
}

void Node::cleanup() {
    stopAllActions();
    cancelAllTimers();
    // Recurses whether or not the nodes are running.
    for (Node* child : children_) child->cleanup();
}

void Node::draw(Canvas&, const DrawState&) const {}

}  // namespace eng
