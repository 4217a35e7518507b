#pragma once
// The node tree. Every visible thing is a node: it has a place in its parent
// (position, anchor, scale, rotation), a look that its children inherit
// (opacity, colour, visibility), an order among its siblings, and it can run
// actions and timers and own input listeners and a physics body.
//
// Nodes are reference counted. A parent holds its children; a node that
// loses its last reference is destroyed at the end of the frame.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_counted.h"

namespace eng {

class Action;
class Canvas;
class PhysicsBody;

using TimerCallback = std::function<void(float seconds)>;

constexpr int kNoTag = -1;
constexpr unsigned kRepeatForever = 0xffffffffu;

enum class BlendMode { Normal, Additive };

// What a node's parents hand down when it is drawn.
struct DrawState {
    Affine world;
    float opacity = 1;  // 0..1, product of the chain
    Color3 color;       // product of the chain
};

class Node : public RefCounted {
public:
    static Node* create();

    // --- Tree ---------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    void addChild(Node* child, int localZ, const std::string& name);
    Node* parent() const { return parent_; }
    // Children in drawing order: local z-order, then the order they were added.
    const std::vector<Node*>& children() const;
    size_t childCount() const { return children_.size(); }
    // First child with this name or tag, or null. Only direct children.
    Node* childByName(std::string_view name) const;
    Node* childByTag(int tag) const;
    // Cleanup stops the node's actions and timers (and those of its subtree).
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);

    // --- Placement ------------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    // Position as a fraction of the parent's content size.
    void setPositionFraction(Vec2 fraction);
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a);
    // Layers and scenes place their bottom-left corner at the position but
    // still turn and scale about the anchor.
    bool isPlacedByCorner() const { return ignoreAnchor_; }
    void setPlacedByCorner(bool ignore);
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Uniform scale; scale() reports scaleX.
    float scale() const { return scaleX_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    // Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees);

    // --- Look -----------------------------------------------------------------
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    Color3 color() const { return color_; }
    virtual void setColor(Color3 c) { color_ = c; }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode b) { blend_ = b; }

    // --- Order and identity ---------------------------------------------------
    int localZOrder() const { return localZ_; }
    // Moves the node behind later siblings of the same z-order.
    void setLocalZOrder(int z);
    // Non-zero values draw the node (and its subtree) by this order across the
    // whole scene; negative behind, positive in front of the ordinary tree.
    float globalZOrder() const { return globalZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // --- Space conversions ----------------------------------------------------
    Affine localTransform() const;  // node to parent
    Affine worldTransform() const;  // node to world (the scene's space)
    Vec2 toNodeSpace(Vec2 worldPoint) const;
    Vec2 toWorldSpace(Vec2 nodePoint) const;
    // The content rectangle in the parent's space.
    Rect boundingBox() const;

    // --- Actions ----------------------------------------------------------------
    // Starts an action on this node; returns it. Actions of nodes that are not
    // on the running stage wait until the node enters it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    bool hasActionWithTag(int tag) const;
    size_t runningActionCount() const;
    void pauseActions();
    void resumeActions();

    // --- Timers -----------------------------------------------------------------
    // Calls update() every frame.
    void startUpdates();
    void stopUpdates();
    virtual void update(float seconds);
    // Calls back every interval (0: every frame) after delay, once more for
    // each of `repeat` repeats (kRepeatForever: without end).
    void addTimer(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key);
    void callEvery(TimerCallback callback, float interval, const std::string& key);
    void callAfter(TimerCallback callback, float delay, const std::string& key);
    void cancelTimer(const std::string& key);
    void cancelAllTimers();
    bool hasTimer(const std::string& key) const;

    // --- Stage --------------------------------------------------------------------
    // True while the node is part of the running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and timers here and in the subtree.
    void cleanup();

    // --- Physics ----------------------------------------------------------------
    PhysicsBody* physicsBody() const;
    // Attaches a body (null detaches it). The node keeps it alive; while the
    // node is on the running stage the body is in its scene's world.
    void setPhysicsBody(PhysicsBody* body);

    // --- Drawing ------------------------------------------------------------------
    // Children are cut to this node's content rectangle (scroll and page views).
    bool clipsChildren() const { return clips_; }
    void setClipsChildren(bool clip) { clips_ = clip; }
    // Draws this node alone (not its children). Nodes that show nothing keep
    // the default.
    virtual void draw(Canvas& canvas, const DrawState& state) const;

protected:
    Node();
    ~Node() override;

private:
    void insertChild(Node* child, int localZ);
    void detachChild(Node* child, bool cleanup);
    void sortChildren() const;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenSorted_ = true;
    uint64_t arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;

    uint8_t opacity_ = 255;
    Color3 color_;
    bool visible_ = true;
    BlendMode blend_ = BlendMode::Normal;

    int localZ_ = 0;
    float globalZ_ = 0;
    int tag_ = kNoTag;
    std::string name_;

    bool running_ = false;
    bool clips_ = false;
    // Held by its base: the tree needs no physics header (see node_watcher.h).
    Ref<RefCounted> body_;
};

}  // namespace eng
