#include "engine/physics/physics_world.h"

#include <chipmunk/chipmunk.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/scene/node.h"
#include "engine/scene/node_watcher.h"

namespace eng {
namespace {

// --- Placement --------------------------------------------------------------
// Bodies live in world space (the scene's); nodes in their parent's, which may
// be moved, turned and scaled.

struct WorldPlacement {
    Vec2 position;    // the node's anchor point in world space
    float angle = 0;  // of the node's x-axis in world space: radians, counter-clockwise

    bool operator==(const WorldPlacement&) const = default;
};

float angleOfXAxis(const Affine& transform) {
    const Vec2 x = transform.applyVector({1, 0});
    return std::atan2(x.y, x.x);
}

Vec2 anchorInNode(const Node& node) {
    return {node.anchor().x * node.contentSize().width, node.anchor().y * node.contentSize().height};
}

WorldPlacement worldPlacementOf(const Node& node) {
    const Affine world = node.worldTransform();
    return {world.apply(anchorInNode(node)), angleOfXAxis(world)};
}

// Moves and turns the node in its parent's space so that it stands there.
void placeNodeInWorld(Node& node, const WorldPlacement& placement) {
    Vec2 inParent = placement.position;
    float parentAngle = 0;
    if (const Node* parent = node.parent()) {
        inParent = parent->toNodeSpace(placement.position);
        parentAngle = angleOfXAxis(parent->worldTransform());
    }
    // Such nodes are placed by their corner, but turn about the anchor.
    if (node.isPlacedByCorner()) inParent -= anchorInNode(node);
    node.setPosition(inParent);
    node.setRotation(-(placement.angle - parentAngle) / kDegreesToRadians);
}

// --- Worlds and contacts -----------------------------------------------------

// What the world decided about a touching pair when it began, kept in the
// Chipmunk arbiter for the pair's life.
enum PairFlags : uintptr_t { kReported = 1, kCollides = 2 };

std::vector<PhysicsWorld*>& liveWorlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

BodyContact contactOf(const cpArbiter* arbiter) {
    cpShape *a, *b;
    cpArbiterGetShapes(arbiter, &a, &b);
    auto* shapeA = static_cast<BodyShape*>(cpShapeGetUserData(a));
    auto* shapeB = static_cast<BodyShape*>(cpShapeGetUserData(b));
    return {shapeA, shapeB, shapeA->body(), shapeB->body(), shapeA->body()->node(), shapeB->body()->node()};
}

// Bodies taken out or disabled during a step stay in the space until it
// ends; from then on they are out of every contact.
bool bothTakePart(const BodyContact& contact, const PhysicsWorld* world) {
    return contact.bodyA->isEnabled() && contact.bodyB->isEnabled() && world->contains(contact.bodyA) &&
           world->contains(contact.bodyB);
}

uintptr_t flagsOf(const cpArbiter* arbiter) { return reinterpret_cast<uintptr_t>(cpArbiterGetUserData(arbiter)); }

}  // namespace

namespace {

// Debian's Chipmunk is a debug build that prints a banner on standard output
// when the first space is made. Standard output carries the headless state
// lines, so the first space is made once with it pointed at /dev/null.
cpSpace* newSpace() {
    static const bool bannerDone = [] {
        std::fflush(stdout);
        const int saved = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved >= 0 && null >= 0) dup2(null, STDOUT_FILENO);
        cpSpaceFree(cpSpaceNew());
        std::fflush(stdout);
        if (saved >= 0) {
            dup2(saved, STDOUT_FILENO);
            close(saved);
        }
        if (null >= 0) close(null);
        return true;
    }();
    (void)bannerDone;
    return cpSpaceNew();
}

}  // namespace

// --- Bodies with their nodes -------------------------------------------------

// A node's body is in its scene's world while the node is on the running
// scene; a node's listeners go when it does.
class BodyWatcher : private NodeWatcher {
public:
    static void start() { static BodyWatcher watcher; }

private:
    BodyWatcher() { watchNodes(this); }

    void nodeEntered(Node& node) override {
        if (PhysicsBody* body = node.physicsBody())
            if (PhysicsWorld* world = physicsWorldOf(&node)) world->enter(body);
    }
    void nodeLeaving(Node& node) override {
        if (PhysicsBody* body = node.physicsBody(); body && body->world_) body->world_->leave(body);
    }
    void nodeLeft(Node&) override {}
    void nodeDestroyed(Node& node) override {
        PhysicsWorld::forgetListenerOwner(&node);
        if (PhysicsBody* body = node.physicsBody()) {
            // Unbound first: nothing told of the body leaving may reach this
            // half-destroyed node.
            body->node_ = nullptr;
            if (PhysicsWorld* world = body->world_) world->leave(body);
        }
    }
};

PhysicsWorld::PhysicsWorld(Vec2 gravity) : space_(newSpace()) {
    cpSpaceSetGravity(space_, cpv(gravity.x, gravity.y));
    // All pairs come to our handler: our masks decide, not Chipmunk's filters.
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space_);
    handler->beginFunc = beginContact;
    handler->preSolveFunc = preSolveContact;
    handler->postSolveFunc = postSolveContact;
    handler->separateFunc = separateContact;
    handler->userData = this;
    liveWorlds().push_back(this);
    BodyWatcher::start();
}

PhysicsBody* Node::physicsBody() const { return static_cast<PhysicsBody*>(body_.get()); }

void Node::setPhysicsBody(PhysicsBody* body) {
    if (body == physicsBody()) return;
    assert((!body || (!body->node_ && !body->world_)) && "a body belongs to one node and joins worlds with it");
    BodyWatcher::start();
    // Held until it has left: leaving may report contacts ending.
    Ref<PhysicsBody> old = physicsBody();
    body_ = body;
    if (old) {
        if (PhysicsWorld* world = old->world_) world->leave(old.get());
        old->node_ = nullptr;
    }
    if (!body) return;
    body->node_ = this;
    if (isRunning())
        if (PhysicsWorld* world = physicsWorldOf(this)) world->enter(body);
}

PhysicsScene* PhysicsScene::create(Vec2 gravity) { return new PhysicsScene(gravity); }

PhysicsScene::PhysicsScene(Vec2 gravity) : world_(std::make_unique<PhysicsWorld>(gravity)) {}

PhysicsScene::~PhysicsScene() = default;

PhysicsWorld* physicsWorldOf(const Node* node) {
    for (; node; node = node->parent())
        if (dynamic_cast<const Scene*>(node)) {
            auto* scene = dynamic_cast<const PhysicsScene*>(node);
            return scene ? scene->world() : nullptr;
        }
    return nullptr;
}

// --- The world ----------------------------------------------------------------

PhysicsWorld::~PhysicsWorld() {
    std::erase(liveWorlds(), this);
    // Nobody is told of contacts ending because the world itself goes.
    listeners_.clear();
    std::vector<Ref<PhysicsBody>> leaving = std::move(bodies_);
    bodies_.clear();
    for (Ref<PhysicsBody>& body : leaving) body->world_ = nullptr;
    leaving.insert(leaving.end(), pending_.begin(), pending_.end());
    pending_.clear();
    for (Ref<PhysicsBody>& body : leaving) matchSpaceTo(body.get());
    cpSpaceFree(space_);
}

Vec2 PhysicsWorld::gravity() const {
    cpVect g = cpSpaceGetGravity(space_);
    return {static_cast<float>(g.x), static_cast<float>(g.y)};
}

void PhysicsWorld::setGravity(Vec2 gravity) { cpSpaceSetGravity(space_, cpv(gravity.x, gravity.y)); }

void PhysicsWorld::step(float seconds) {
    if (seconds <= 0 || paused_) return;
    moveBodiesToTheirNodes();
    cpSpaceStep(space_, seconds);
    applyPendingChanges();
    moveNodesToTheirBodies();
}

// --- Bodies -------------------------------------------------------------------

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!contains(body)) return;
    if (body->node_)
        body->node_->setPhysicsBody(nullptr);  // leaves through the node
    else
        leave(body);
}

bool PhysicsWorld::removeBodyByName(std::string_view name) {
    PhysicsBody* body = bodyByName(name);
    if (!body) return false;
    removeBody(body);
    return true;
}

PhysicsBody* PhysicsWorld::bodyByName(std::string_view name) const {
    for (const Ref<PhysicsBody>& body : bodies_)
        if (body->name_ == name) return body.get();
    return nullptr;
}

void PhysicsWorld::enter(PhysicsBody* body) {
    assert((!body->world_ || body->world_ == this) && "a body is in one world");
    if (body->world_ == this) return;
    body->world_ = this;
    bodies_.emplace_back(body);
    if (body->node_) placeBodyAtNode(body);
    refresh(body);
}

void PhysicsWorld::leave(PhysicsBody* body) {
    if (body->world_ != this) return;
    Ref<PhysicsBody> keep(body);
    body->world_ = nullptr;
    std::erase(bodies_, keep);
    refresh(body);
}

void PhysicsWorld::refresh(PhysicsBody* body) {
    pending_.emplace_back(body);
    if (!cpSpaceIsLocked(space_)) applyPendingChanges();
}

void PhysicsWorld::applyPendingChanges() {
    // Taking shapes out reports contacts ending, and listeners may take more
    // bodies out meanwhile: those wait in pending_ for this loop.
    if (applyingPending_) return;
    applyingPending_ = true;
    while (!pending_.empty()) {
        std::vector<Ref<PhysicsBody>> batch = std::move(pending_);
        pending_.clear();
        for (Ref<PhysicsBody>& body : batch) matchSpaceTo(body.get());
    }
    applyingPending_ = false;
}

void PhysicsWorld::matchSpaceTo(PhysicsBody* body) {
    cpBody* cb = body->body_;
    if (body->takesPartIn(this)) {
        // Still leaving another world's space: that world hands it over.
        if (cpBodyGetSpace(cb) && cpBodyGetSpace(cb) != space_) return;
        if (!cpBodyGetSpace(cb)) cpSpaceAddBody(space_, cb);
        for (const auto& shape : body->shapes_)
            if (!cpShapeGetSpace(shape->shape_)) cpSpaceAddShape(space_, shape->shape_);
        if (!body->dynamic_) cpSpaceReindexShapesForBody(space_, cb);
        return;
    }
    if (cpBodyGetSpace(cb) != space_) return;
    for (const auto& shape : body->shapes_)
        if (cpShapeGetSpace(shape->shape_) == space_) cpSpaceRemoveShape(space_, shape->shape_);
    cpSpaceRemoveBody(space_, cb);
    if (body->world_ && body->world_ != this) body->world_->refresh(body);  // the hand-over
}

// --- Nodes and bodies ---------------------------------------------------------

void PhysicsWorld::placeBodyAtNode(PhysicsBody* body) {
    const WorldPlacement at = worldPlacementOf(*body->node_);
    cpBodySetPosition(body->body_, cpv(at.position.x, at.position.y));
    cpBodySetAngle(body->body_, at.angle);
    body->syncedPosition_ = at.position;
    body->syncedAngle_ = at.angle;
    body->placementKnown_ = true;
}

void PhysicsWorld::moveBodiesToTheirNodes() {
    for (const Ref<PhysicsBody>& body : bodies_) {
        if (!body->node_ || !body->enabled_) continue;
        const WorldPlacement now = worldPlacementOf(*body->node_);
        const WorldPlacement synced{body->syncedPosition_, body->syncedAngle_};
        if (body->placementKnown_ && now == synced) continue;
        placeBodyAtNode(body.get());
        if (!body->dynamic_) cpSpaceReindexShapesForBody(space_, body->body_);
    }
}

void PhysicsWorld::moveNodesToTheirBodies() {
    for (const Ref<PhysicsBody>& body : bodies_) {
        if (!body->node_ || !body->dynamic_ || !body->enabled_) continue;
        const cpVect p = cpBodyGetPosition(body->body_);
        placeNodeInWorld(*body->node_, {{static_cast<float>(p.x), static_cast<float>(p.y)},
                                        static_cast<float>(cpBodyGetAngle(body->body_))});
        // Remember where the node ended up, rounding and all, so that only a
        // move by code counts as one before the next step.
        const WorldPlacement at = worldPlacementOf(*body->node_);
        body->syncedPosition_ = at.position;
        body->syncedAngle_ = at.angle;
        body->placementKnown_ = true;
    }
}

// --- Contact listeners --------------------------------------------------------

ContactListenerId PhysicsWorld::addContactListener(Node* owner, ContactCallbacks callbacks) {
    assert(owner && "a listener belongs to a node");
    const ContactListenerId id = nextListenerId_++;
    listeners_.push_back(std::make_unique<Listener>(Listener{id, owner, std::move(callbacks)}));
    return id;
}

void PhysicsWorld::removeContactListener(ContactListenerId id) {
    for (auto& listener : listeners_)
        if (listener->id == id) listener->removed = true;
    dropRemovedListeners();
}

void PhysicsWorld::removeContactListenersOf(const Node* owner) {
    for (auto& listener : listeners_)
        if (listener->owner == owner) listener->removed = true;
    dropRemovedListeners();
}

size_t PhysicsWorld::contactListenerCount() const {
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return !l->removed; }));
}

void PhysicsWorld::forgetListenerOwner(const Node* owner) {
    for (PhysicsWorld* world : liveWorlds()) world->removeContactListenersOf(owner);
}

void PhysicsWorld::dropRemovedListeners() {
    // A listener may remove itself (or another) while it is being called.
    if (dispatching_ > 0) return;
    std::erase_if(listeners_, [](const auto& l) { return l->removed; });
}

template <class Ask>
bool PhysicsWorld::askListeners(Ask ask) {
    ++dispatching_;
    bool accepted = true;
    // Listeners added meanwhile hear from the next contact on.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        Listener& listener = *listeners_[i];
        if (listener.removed || !listener.owner->isRunning()) continue;
        if (!ask(listener.callbacks)) accepted = false;
    }
    --dispatching_;
    dropRemovedListeners();
    return accepted;
}

cpBool PhysicsWorld::beginContact(cpArbiter* arbiter, cpSpace*, void* data) {
    auto* world = static_cast<PhysicsWorld*>(data);
    const BodyContact contact = contactOf(arbiter);
    uintptr_t flags = 0;
    // A body taken out earlier in this step is gone for its new contacts.
    if (bothTakePart(contact, world)) {
        if (contactCollides(contact.bodyA->masks_, contact.bodyB->masks_)) flags |= kCollides;
        if (contactIsReported(contact.bodyA->masks_, contact.bodyB->masks_)) flags |= kReported;
    }
    cpArbiterSetUserData(arbiter, reinterpret_cast<void*>(flags));
    if (flags == 0) return cpFalse;  // Chipmunk ignores the pair until it parts
    if (flags & kReported) {
        const bool accepted =
            world->askListeners([&](ContactCallbacks& c) { return !c.onBegin || c.onBegin(contact); });
        if (!accepted) return cpFalse;
    }
    return bothTakePart(contact, world) ? cpTrue : cpFalse;
}

cpBool PhysicsWorld::preSolveContact(cpArbiter* arbiter, cpSpace*, void* data) {
    auto* world = static_cast<PhysicsWorld*>(data);
    const BodyContact contact = contactOf(arbiter);
    if (!bothTakePart(contact, world)) return cpFalse;
    const uintptr_t flags = flagsOf(arbiter);
    // Pairs that only report pass through each other like sensors.
    bool respond = (flags & kCollides) != 0;
    if (flags & kReported) {
        const bool accepted =
            world->askListeners([&](ContactCallbacks& c) { return !c.onPreSolve || c.onPreSolve(contact); });
        respond = respond && accepted;
    }
    // A listener may just have taken one of them out.
    return respond && bothTakePart(contact, world) ? cpTrue : cpFalse;
}

void PhysicsWorld::postSolveContact(cpArbiter* arbiter, cpSpace*, void* data) {
    auto* world = static_cast<PhysicsWorld*>(data);
    if (!(flagsOf(arbiter) & kReported)) return;
    const BodyContact contact = contactOf(arbiter);
    if (!bothTakePart(contact, world)) return;
    world->askListeners([&](ContactCallbacks& c) {
        if (c.onPostSolve) c.onPostSolve(contact);
        return true;
    });
}

void PhysicsWorld::separateContact(cpArbiter* arbiter, cpSpace*, void* data) {
    auto* world = static_cast<PhysicsWorld*>(data);
    if (!(flagsOf(arbiter) & kReported)) return;
    // Also when a body leaves the world: its contacts end with it.
    const BodyContact contact = contactOf(arbiter);
    world->askListeners([&](ContactCallbacks& c) {
        if (c.onSeparate) c.onSeparate(contact);
        return true;
    });
}

}  // namespace eng
