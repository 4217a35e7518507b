#pragma once
// Contacts between bodies: which pairs touch physically, which pairs are
// reported, and what a listener hears about them.
//
// Every body carries three masks. For two bodies A and B:
//   - the pair is reported to listeners when A's category is in B's
//     contact-test mask or B's category is in A's;
//   - the pair collides (pushes apart, bounces) only when A's category is in
//     B's collision mask and B's category is in A's;
//   - a pair that is reported but does not collide passes through like a
//     sensor: listeners hear of it, nothing pushes;
//   - a pair that neither collides nor is reported is ignored.

#include <cstdint>
#include <functional>

namespace eng {

class BodyShape;
class Node;
class PhysicsBody;

struct ContactMasks {
    uint32_t category = 0xFFFFFFFFu;
    uint32_t collision = 0xFFFFFFFFu;
    uint32_t contactTest = 0;
};

// True when listeners hear of contacts between the two bodies.
constexpr bool contactIsReported(const ContactMasks& a, const ContactMasks& b) {
    return (a.category & b.contactTest) != 0 || (b.category & a.contactTest) != 0;
}

// True when the two bodies push each other apart on contact.
constexpr bool contactCollides(const ContactMasks& a, const ContactMasks& b) {
    return (a.category & b.collision) != 0 && (b.category & a.collision) != 0;
}

// Two shapes touching. The order of A and B carries no meaning. Nodes are
// null for bodies that have none.
struct BodyContact {
    BodyShape* shapeA = nullptr;
    BodyShape* shapeB = nullptr;
    PhysicsBody* bodyA = nullptr;
    PhysicsBody* bodyB = nullptr;
    Node* nodeA = nullptr;
    Node* nodeB = nullptr;
};

// What a listener wants to hear. Missing callbacks accept and do nothing.
// Callbacks run inside the world's step: removing nodes or detaching bodies
// there is safe and takes effect right after the step.
struct ContactCallbacks {
    // Two shapes start touching. False rejects the contact until they part:
    // no response and no more pre- and post-solve calls for it.
    std::function<bool(const BodyContact&)> onBegin;
    // Every step they touch, before the response. False: no response this step.
    std::function<bool(const BodyContact&)> onPreSolve;
    // After the response of a step; only for pairs that collide.
    std::function<void(const BodyContact&)> onPostSolve;
    // The shapes stopped touching, or one of them left the world. Every
    // reported begin, accepted or rejected, ends with exactly one of these.
    std::function<void(const BodyContact&)> onSeparate;
};

}  // namespace eng
