#pragma once
// A scene's physics world. PhysicsScene::create makes a scene with one; the
// stage steps it in its frame with the frame time. Bodies join it with their nodes:
// a node's body is in the world while the node is on the running stage.
//
// A step, in order:
//   1. bodies whose nodes code moved (or whose parents moved) jump to them,
//      keeping their velocity;
//   2. the simulation advances; contacts are reported to listeners;
//   3. bodies and nodes that listeners took out (or put in) during the step
//      leave (or join) the world;
//   4. nodes of dynamic bodies follow their bodies.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_counted.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/layer.h"

struct cpArbiter;
struct cpSpace;

namespace eng {

using ContactListenerId = uint64_t;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Vec2 gravity);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    // Advances the world by this much time (see the steps above); a paused
    // world stands still: no body moves and no contact is reported.
    void step(float seconds);
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }

    // --- Bodies -------------------------------------------------------------------
    // Takes the body out of the world and off its node.
    void removeBody(PhysicsBody* body);
    // The same for the first body with this name; false when there is none.
    bool removeBodyByName(std::string_view name);
    PhysicsBody* bodyByName(std::string_view name) const;
    bool contains(const PhysicsBody* body) const { return body && body->world_ == this; }
    size_t bodyCount() const { return bodies_.size(); }

    // --- Contact listeners ------------------------------------------------------------
    // The owner's listener hears contacts only while the owner is on the
    // running stage; it is removed when the owner is destroyed.
    ContactListenerId addContactListener(Node* owner, ContactCallbacks callbacks);
    void removeContactListener(ContactListenerId id);
    void removeContactListenersOf(const Node* owner);
    size_t contactListenerCount() const;

private:
    friend class Node;
    friend class PhysicsBody;
    friend class BodyWatcher;

    struct Listener {
        ContactListenerId id;
        Node* owner;
        ContactCallbacks callbacks;
        bool removed = false;
    };

    // Node side: the body comes and goes with its node.
    void enter(PhysicsBody* body);
    void leave(PhysicsBody* body);
    // Matches the Chipmunk space to the body's state, now or right after
    // the step when the space is locked.
    void refresh(PhysicsBody* body);
    void applyPendingChanges();
    void matchSpaceTo(PhysicsBody* body);

    void moveBodiesToTheirNodes();
    void moveNodesToTheirBodies();
    void placeBodyAtNode(PhysicsBody* body);

    // Every world drops the listeners of a node being destroyed.
    static void forgetListenerOwner(const Node* owner);

    // Chipmunk's collision callbacks.
    static unsigned char beginContact(cpArbiter* arbiter, cpSpace* space, void* world);
    static unsigned char preSolveContact(cpArbiter* arbiter, cpSpace* space, void* world);
    static void postSolveContact(cpArbiter* arbiter, cpSpace* space, void* world);
    static void separateContact(cpArbiter* arbiter, cpSpace* space, void* world);
    // Asks every listener whose owner is on stage; false when any said no.
    template <class Ask>
    bool askListeners(Ask ask);
    void dropRemovedListeners();

    cpSpace* space_;
    std::vector<Ref<PhysicsBody>> bodies_;
    std::vector<Ref<PhysicsBody>> pending_;  // waiting for the space to unlock
    bool applyingPending_ = false;
    std::vector<std::unique_ptr<Listener>> listeners_;
    ContactListenerId nextListenerId_ = 1;
    int dispatching_ = 0;
    bool paused_ = false;
};

// A scene with its own physics world, stepped by the stage every frame.
class PhysicsScene : public Scene {
public:
    static PhysicsScene* create(Vec2 gravity);
    PhysicsWorld* world() const { return world_.get(); }

protected:
    explicit PhysicsScene(Vec2 gravity);
    // The world goes first: its bodies leave it before the children do.
    ~PhysicsScene() override;

private:
    std::unique_ptr<PhysicsWorld> world_;
};

// The world of the scene this node is in (the node itself, if a scene), or
// null when that scene has none or the node is in no scene.
PhysicsWorld* physicsWorldOf(const Node* node);

}  // namespace eng
