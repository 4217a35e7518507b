/*
 * Runs bodies through a headless stage and checks contact filtering, callbacks, removal during
 * callbacks, the tie between nodes and bodies, mass, and scene changes. Most tests put nodes on
 * the fixture's layer, register a listener, step a number of frames and compare positions or
 * counters. Control goes both ways: a step moves the body and its node follows, while a position
 * set on the node by code reaches the body in the next frame. Listeners have to be added before
 * the frames whose contacts they count. Tests that loop over a table share one world, so a pass
 * takes its nodes out before the next begins.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/engine/physics/physics_fixture.h"

using eng::BodyContact;
using eng::ContactCallbacks;
using eng::ContactMasks;
using eng::Node;
using eng::PhysicsBody;
using eng::Ref;
using eng::Vec2;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// All 32 category bits. As a contact test mask it asks for reports about a body that has at least
// one category; a body with category 0 still goes unreported.
constexpr uint32_t kAll = 0xFFFFFFFFu;

// Where a node's anchor is in world space.
Vec2 worldAnchorOf(const Node* node) { return node->parent()->toWorldSpace(node->position()); }

}  // namespace

// --- Masks ----------------------------------------------------------------------

using PhysicsMaskTest = PhysicsTest;

// Each row is checked twice, first against the two mask functions and then against what the world
// does. A pair is reported when either contact test mask shares a bit with the other's category.
// It collides only when both collision masks include the other's category. So A {1, all, 2} with B
// {2, ~1, 0} is reported, as 2 & 2 is not 0, but does not collide, as ~1 & 1 is 0.
TEST_F(PhysicsMaskTest, MasksDecideWhatIsReportedAndWhatCollides) {
    struct Case {
        const char* what;
        // Masks in the order category, collision, contact test. Empty braces keep the defaults,
        // which collide with everything and test nothing.
        ContactMasks a, b;
        bool reported, collides;
    };
    const Case cases[] = {
        {"defaults collide unreported", {}, {}, false, true},
        {"A tests B's category", {1, kAll, 2}, {2, kAll, 0}, true, true},
        {"B tests A's category", {1, kAll, 0}, {2, kAll, 1}, true, true},
        {"tests a category neither has", {1, kAll, 4}, {2, kAll, 4}, false, true},
        {"A's collision mask leaves B out: ignored", {1, ~2u, 0}, {2, kAll, 0}, false, false},
        {"B's collision mask leaves A out, A tests B: sensor", {1, kAll, 2}, {2, ~1u, 0}, true, false},
        {"no collision at all, both test: sensor", {1, 0, kAll}, {2, 0, kAll}, true, false},
        {"A has no category, B tests all, A tests none", {0, kAll, 0}, {2, kAll, kAll}, false, false},
    };
    // Without gravity only the collision itself can change the distance between the two circles.
    world->setGravity({0, 0});
    ContactLog& log = listen(layer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the counts in place. The listener's callbacks point at this very object, so it is
        // assigned to and not replaced by a new log.
        log = {};
        // Two circles of radius 20, 10 apart: overlapping from the start.
        Node* a = addBall({300, 600});
        Node* b = addBall({310, 600});
        PhysicsBody* bodies[] = {a->physicsBody(), b->physicsBody()};
        const ContactMasks masks[] = {c.a, c.b};
        // The bodies are already in the world here, but no frame has run, so the first contact is
        // judged by these masks and not by the defaults.
        for (int i = 0; i < 2; ++i) {
            bodies[i]->setCategoryMask(masks[i].category);
            bodies[i]->setCollisionMask(masks[i].collision);
            bodies[i]->setContactTestMask(masks[i].contactTest);
        }
        EXPECT_EQ(eng::contactIsReported(c.a, c.b), c.reported);
        EXPECT_EQ(eng::contactCollides(c.a, c.b), c.collides);
        frames(30);
        EXPECT_EQ(log.begins, c.reported ? 1 : 0);
        // A pair that collides without being reported also gives no post-solves, because the
        // listener hears nothing of it.
        EXPECT_EQ(log.postSolves > 0, c.reported && c.collides) << "post-solve only for pairs that collide";
        // The centres start 10 apart and the radii add up to 40. The check asks for more than 20,
        // so the circles need not have parted completely after 30 frames.
        const float apart = a->position().distance(b->position());
        if (c.collides) {
            EXPECT_GT(apart, 20) << "pushed apart";
        } else {
            EXPECT_FLOAT_EQ(apart, 10) << "passed through";
        }
        // No frame is stepped between the removals and the count, so the separate has to arrive
        // during removal. A sensor pair still overlaps at this point, which makes the removal the
        // only thing that can end its contact.
        a->removeFromParent();
        b->removeFromParent();
        EXPECT_EQ(log.separates, log.begins) << "contacts end when their bodies leave";
    }
}

TEST_F(PhysicsMaskTest, NewBodiesCollideWithEverythingAndReportNothing) {
    // This body has no node and is in no world; the Ref keeps it alive for the test.
    Ref<PhysicsBody> body = PhysicsBody::createDynamic();
    EXPECT_EQ(body->categoryMask(), kAll);
    EXPECT_EQ(body->collisionMask(), kAll);
    EXPECT_EQ(body->contactTestMask(), 0u);
    body->addCircle(5);
    // The mass tests further down rely on this default density of 0.1.
    EXPECT_FLOAT_EQ(body->shape(0)->material().density, 0.1f);
    EXPECT_FLOAT_EQ(body->shape(0)->material().restitution, 0.5f);
    EXPECT_FLOAT_EQ(body->shape(0)->material().friction, 0.5f);
}

// --- Contacts ------------------------------------------------------------------------

using PhysicsContactTest = PhysicsTest;

// A false from either callback lets the ball through, but at different points: a false from begin
// settles the contact for good, while pre-solve is asked while the contact lasts. Either way the
// contact is begun once.
TEST_F(PhysicsContactTest, RejectingLetsAFallingBallThroughAStaticEdge) {
    struct Case {
        const char* what;
        bool beginAccepts, preSolveAccepts, passes;
    };
    const Case cases[] = {
        {"accepted: rests on the edge", true, true, false},
        {"begin rejects", false, true, true},
        {"pre-solve rejects", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* wall = addWall();
        Node* ball = addBall({300, 300});
        // Setting the mask on the ball alone is enough, since one side testing the other's
        // category gets the pair reported. The wall keeps its default category of all bits.
        ball->physicsBody()->setContactTestMask(kAll);
        int begins = 0, preSolves = 0;
        ContactCallbacks callbacks;
        callbacks.onBegin = [&](const BodyContact&) {
            ++begins;
            return c.beginAccepts;
        };
        callbacks.onPreSolve = [&](const BodyContact&) {
            ++preSolves;
            return c.preSolveAccepts;
        };
        const eng::ContactListenerId id = world->addContactListener(layer, callbacks);
        frames(180);
        EXPECT_EQ(begins, 1);
        if (c.passes) {
            // The bound is y = -100. A free fall from 300 passes it in well under the 180 frames,
            // so a ball held up by the edge cannot meet it.
            EXPECT_LT(ball->position().y, kWallY - 300);
        } else {
            EXPECT_NEAR(ball->position().y, kWallY + 20, 1);  // radius 20 on a 1-thick edge
            EXPECT_NEAR(ball->physicsBody()->velocity().y, 0, 1);
        }
        if (!c.beginAccepts) {
            EXPECT_EQ(preSolves, 0) << "a rejected contact is not asked again";
        }
        // The callbacks refer to counters that belong to this pass, so the listener has to go
        // before they do.
        world->removeContactListener(id);
        ball->removeFromParent();
        wall->removeFromParent();
    }
}

// Follows one ball through landing, resting, being lifted and landing again, with the log's order
// string as the record: "b", then "bs", then "bsb".
TEST_F(PhysicsContactTest, EachContactBeginsOnceAndSeparatesOnceAtItsEnd) {
    addWall();
    Node* ball = addBall({300, 300});
    ball->physicsBody()->setContactTestMask(kAll);
    ContactLog& log = listen(layer);
    // The ball drops about 80 units, from 300 to rest near 220. At gravity 500 that takes the
    // square root of 2 * 80 / 500, about 0.57 seconds or 34 frames, so it has settled well before
    // frame 60.
    frames(60);  // falls and comes to rest
    EXPECT_EQ(log.order, "b");
    EXPECT_EQ(log.touching.size(), 1u) << "resting on the wall";
    const int preSolvesBefore = log.preSolves;
    frames(60);
    EXPECT_EQ(log.order, "b") << "a lasting contact begins once";
    EXPECT_EQ(log.preSolves - preSolvesBefore, 60) << "asked before every step it lasts";
    // The contact does not end on this line but in the next step, once the body has taken over the
    // node's position.
    ball->setPosition(300, 600);  // lifted by code
    frames(1);
    EXPECT_EQ(log.order, "bs");
    EXPECT_TRUE(log.touching.empty());
    // The drop is now about 380 units, some 74 frames, so 120 leave room for the landing.
    frames(120);
    EXPECT_EQ(log.order, "bsb") << "lands again";
}

// Four listeners differ only in their owners and in when they stop: one stays, one has an owner
// that is not on stage, one loses its owner before the contact, and one removes itself from inside
// its callback.
TEST_F(PhysicsContactTest, ListenersHearOnlyWhileTheirOwnersAreOnStage) {
    addWall();
    Node* ball = addBall({300, 300});
    ball->physicsBody()->setContactTestMask(kAll);
    Node* owner = Node::create();
    layer->addChild(owner);
    Node* neverOnStage = Node::create();
    // The node has no parent, so this reference keeps it, and with it its listener, until the test
    // lets go.
    Ref<Node> keepNeverOnStage(neverOnStage);
    ContactLog& gameplay = listen(layer);
    ContactLog& offStage = listen(neverOnStage);
    ContactLog& removedLater = listen(owner);
    // One that stops listening when it hears of its first contact.
    int onceBegins = 0;
    // Declared ahead of the callback, which captures it by reference. The id is only known after
    // registering, and a copy taken earlier would still be 0 when the contact begins.
    eng::ContactListenerId once = 0;
    ContactCallbacks hearOnce;
    hearOnce.onBegin = [&](const BodyContact&) {
        ++onceBegins;
        world->removeContactListener(once);
        return true;
    };
    once = world->addContactListener(layer, hearOnce);
    // A listener counts as registered even while its owner is off stage and it hears nothing.
    EXPECT_EQ(world->contactListenerCount(), 4u);
    owner->removeFromParent();
    frames(120);
    EXPECT_EQ(gameplay.begins, 1);
    EXPECT_EQ(onceBegins, 1);
    EXPECT_EQ(offStage.begins, 0);
    EXPECT_EQ(removedLater.begins, 0) << "its owner left the stage";
    EXPECT_EQ(world->contactListenerCount(), 2u) << "one removed itself, one's owner was destroyed";
    // Letting go of the last reference held here and draining the queue destroys the owner, and
    // its listener goes too. Only the gameplay listener remains.
    keepNeverOnStage = {};
    eng::ReleaseQueue::drain();
    EXPECT_EQ(world->contactListenerCount(), 1u);
}

// A disabled body keeps its node and its place in the world but neither moves nor touches.
// Enabling it lets the overlap begin a contact, and disabling it again ends that contact at once,
// without a frame.
TEST_F(PhysicsContactTest, DisabledBodiesReportNothingAndStayPut) {
    world->setGravity({0, 0});
    Node* a = addBall({300, 600});
    Node* b = addBall({310, 600});
    a->physicsBody()->setContactTestMask(kAll);
    b->physicsBody()->setEnabled(false);
    // Were the body taking part, this velocity would carry it some 50 units down in the 30 frames,
    // so the unchanged position below means something.
    b->physicsBody()->setVelocity({0, -100});
    ContactLog& log = listen(layer);
    frames(30);
    EXPECT_EQ(log.begins, 0);
    EXPECT_EQ(b->position(), Vec2(310, 600)) << "takes no part: does not move either";
    EXPECT_EQ(b->physicsBody()->node(), b);
    EXPECT_TRUE(world->contains(b->physicsBody()));
    // Cleared so that the body is still at its overlapping place, 10 from the other, when it joins
    // in.
    b->physicsBody()->setVelocity({});
    b->physicsBody()->setEnabled(true);
    frames(1);
    EXPECT_EQ(log.begins, 1);
    b->physicsBody()->setEnabled(false);
    EXPECT_EQ(log.separates, 1) << "disabling ends its contacts";
    frames(10);
    EXPECT_EQ(log.begins, 1);
}

// --- Removal inside callbacks ------------------------------------------------------------

using PhysicsRemovalTest = PhysicsTest;

// Each case swaps one recording callback for a wrapper that also takes the ball out, by one of
// three ways. Afterwards the log has to balance, the named body has to be gone, and the wall and
// the second ball have to carry on.
TEST_F(PhysicsRemovalTest, TakingABallOutInsideAnyCallbackIsSafe) {
    enum class Phase { Begin, PreSolve, PostSolve, Separate };
    enum class How { RemoveNode, DetachBody, RemoveBodyByName };
    struct Case {
        const char* what;
        Phase phase;
        How how;
    };
    const Case cases[] = {
        {"begin, node removed", Phase::Begin, How::RemoveNode},
        {"pre-solve, node removed", Phase::PreSolve, How::RemoveNode},
        {"post-solve, node removed", Phase::PostSolve, How::RemoveNode},
        {"separate, node removed", Phase::Separate, How::RemoveNode},
        {"begin, body detached", Phase::Begin, How::DetachBody},
        {"post-solve, body removed by name", Phase::PostSolve, How::RemoveBodyByName},
        {"separate, body removed by name", Phase::Separate, How::RemoveBodyByName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* wall = addWall();
        Node* ball = addBall({300, 300});
        ball->physicsBody()->setName("firedBody");
        ball->physicsBody()->setContactTestMask(kAll);
        Node* other = addBall({600, 300});  // lands beside it, untouched by the removal
        ContactLog log;
        ContactCallbacks callbacks = log.callbacks();
        // Only the first call takes the ball out; later calls in the same phase just record.
        bool done = false;
        auto takeOut = [&](const BodyContact& contact) {
            if (done) return;
            done = true;
            // The ball may be reported as either node of the contact, so both are considered.
            Node* hit = contact.nodeA == ball ? contact.nodeA : contact.nodeB;
            ASSERT_EQ(hit, ball);
            switch (c.how) {
                case How::RemoveNode: hit->removeFromParent(); break;
                case How::DetachBody: hit->setPhysicsBody(nullptr); break;
                case How::RemoveBodyByName: EXPECT_TRUE(world->removeBodyByName("firedBody")); break;
            }
        };
        // The wrappers call this copy of the recording callbacks. Calling through callbacks
        // instead would run the wrapper again, without end.
        auto record = callbacks;
        switch (c.phase) {
            case Phase::Begin:
                callbacks.onBegin = [&, record](const BodyContact& k) {
                    // The removal comes before the recording on purpose of the check: a separate
                    // delivered from inside it would reach the log ahead of its begin and fail the
                    // test.
                    takeOut(k);
                    return record.onBegin(k);
                };
                break;
            case Phase::PreSolve:
                callbacks.onPreSolve = [&, record](const BodyContact& k) {
                    takeOut(k);
                    return record.onPreSolve(k);
                };
                break;
            case Phase::PostSolve:
                callbacks.onPostSolve = [&, record](const BodyContact& k) {
                    record.onPostSolve(k);
                    takeOut(k);
                };
                break;
            case Phase::Separate:
                callbacks.onSeparate = [&, record](const BodyContact& k) {
                    // Recorded first, so a second separate set off by the removal would find the
                    // pair already erased and fail.
                    record.onSeparate(k);
                    takeOut(k);
                };
                break;
        }
        const eng::ContactListenerId id = world->addContactListener(layer, callbacks);
        frames(120);  // lands and rests on the wall
        // A ball at rest does not separate, so nothing has been taken out yet. Lifting it and
        // stepping one frame brings on the separate that does so.
        if (c.phase == Phase::Separate) {
            EXPECT_FALSE(done);
            ball->setPosition(300, 600);  // lifted off by code
            frames(1);
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(world->bodyByName("firedBody"), nullptr);
        EXPECT_EQ(world->bodyCount(), 2u) << "the wall and the other ball stay";
        EXPECT_TRUE(log.touching.empty()) << "the ball's contact ended with it";
        EXPECT_EQ(log.separates, log.begins);
        // After RemoveNode the ball's node may be destroyed, so the pointer is used again only in
        // the cases that took out just the body.
        if (c.how != How::RemoveNode) {
            EXPECT_EQ(ball->physicsBody(), nullptr);
            const Vec2 left = ball->position();
            frames(30);
            EXPECT_EQ(ball->position(), left) << "a node without a body stays where it was";
            ball->removeFromParent();
        }
        EXPECT_NEAR(other->position().y, kWallY + 20, 1) << "the rest of the world went on";
        world->removeContactListener(id);
        wall->removeFromParent();
        other->removeFromParent();
        frames(1);
    }
}

// Chains two removals: the begin takes out the ball, which ends the contact, and that separate
// takes out the wall. One separate, no bodies and no children must be left.
TEST_F(PhysicsRemovalTest, RemovalsReportedWhileAnotherIsAppliedSettleInTheSameFrame) {
    Node* wall = addWall();
    Node* ball = addBall({300, 300});
    ball->physicsBody()->setContactTestMask(kAll);
    ContactCallbacks callbacks;
    int separates = 0;
    callbacks.onBegin = [&](const BodyContact&) {
        ball->removeFromParent();
        return true;
    };
    // The ball leaving ends its contact: that listener takes the wall out too.
    callbacks.onSeparate = [&](const BodyContact&) {
        ++separates;
        wall->removeFromParent();
    };
    world->addContactListener(layer, callbacks);
    frames(120);
    EXPECT_EQ(separates, 1);
    EXPECT_EQ(world->bodyCount(), 0u);
    EXPECT_EQ(layer->childCount(), 0u);
}

// --- Nodes and bodies -----------------------------------------------------------------

using PhysicsSyncTest = PhysicsTest;

TEST_F(PhysicsSyncTest, NodeFollowsAFallingBodyAndABodyWithoutGravityStays) {
    Node* falling = addBall({200, 900});
    Node* floating = addBall({500, 900});
    floating->physicsBody()->setAffectedByGravity(false);
    frames(60);
    // Chipmunk moves by the speed of the step before, then adds gravity:
    // after n steps of dt the drop is g dt² n(n-1)/2.
    const float dt = eng::HeadlessRunner::kFrameSeconds;
    // With 60 frames a second this is 500 / 3600 * 1770, a drop of about 245.8 to y = 654.2. The
    // continuous formula would give 250, too far off for the tolerance.
    EXPECT_NEAR(falling->position().y, 900 + kGravity.y * dt * dt * 60 * 59 / 2, 0.01);
    EXPECT_FLOAT_EQ(falling->position().x, 200);
    EXPECT_EQ(floating->position(), Vec2(500, 900));
    world->setGravity({0, 0});
    EXPECT_EQ(world->gravity(), Vec2(0, 0));
    const float speed = falling->physicsBody()->velocity().y;
    const float y = falling->position().y;
    frames(60);
    // Sixty frames make one second, so the distance equals the speed, here about -500.
    EXPECT_NEAR(falling->position().y, y + speed, 0.01) << "no more gravity: constant speed";
}

TEST_F(PhysicsSyncTest, BodyFollowsANodeMovedByCodeAndKeepsItsVelocity) {
    Node* ball = addBall({100, 900});
    PhysicsBody* body = ball->physicsBody();
    body->setAffectedByGravity(false);
    body->setVelocity({60, 0});
    EXPECT_EQ(body->position(), Vec2(100, 900)) << "placed at its node on entering";
    frames(10);
    ball->setPosition(400, 500);
    ball->setRotation(30);
    frames(1);
    // The new place is taken over before the step, which then adds 60 / 60 = 1 unit of motion: 400
    // becomes 401.
    EXPECT_NEAR(body->position().x, 401, 1e-3);
    EXPECT_NEAR(body->position().y, 500, 1e-3);
    EXPECT_NEAR(body->rotation(), 30, 1e-3);
    EXPECT_EQ(body->velocity(), Vec2(60, 0));
}

// The layer's turn and scale make the node's own coordinates differ from the world's, so position
// and rotation have to be converted both on entering and after each step.
TEST_F(PhysicsSyncTest, NodesInTurnedAndScaledLayersTrackTheirBodiesInWorldSpace) {
    eng::Layer* turned = eng::Layer::create();
    turned->setRotation(90);
    turned->setScale(2);
    turned->setPosition(40, -30);
    layer->addChild(turned);
    Node* ball = addBall({100, 50}, 20, turned);
    PhysicsBody* body = ball->physicsBody();
    const Vec2 start = worldAnchorOf(ball);
    EXPECT_NEAR(body->position().x, start.x, 1e-3);
    EXPECT_NEAR(body->position().y, start.y, 1e-3);
    body->setAngularVelocity(45);
    frames(60);
    const Vec2 now = worldAnchorOf(ball);
    EXPECT_NEAR(now.x, body->position().x, 1e-2);
    EXPECT_NEAR(now.y, body->position().y, 1e-2);
    EXPECT_NEAR(now.x, start.x, 1e-2) << "gravity pulls straight down in the world";
    EXPECT_LT(now.y, start.y - 200);
    // The body started turned like its layer, by 90; the node adds the rest.
    EXPECT_NEAR(body->rotation(), 90 + 45, 1e-2);
    EXPECT_NEAR(ball->rotation(), 45, 1e-2);
}

TEST_F(PhysicsSyncTest, StaticBodiesFollowTheirNodes) {
    Node* wall = addWall();
    Node* ball = addBall({300, 900});
    // Lets the wall take part in a step at its first place, so that the move below concerns a
    // static body already in use.
    frames(1);
    wall->setPosition(0, 300);  // the edge is now at y = 500
    frames(240);
    EXPECT_NEAR(ball->position().y, kWallY + 300 + 20, 1);
}

// Membership of the world is checked right after each change, with no frame between. Taking the
// node out keeps the body attached to it, which is how both can return together.
TEST_F(PhysicsSyncTest, ReplacingABodyTakesTheOldOneOutOfTheWorld) {
    Node* ball = addBall({300, 900});
    Ref<PhysicsBody> old = ball->physicsBody();
    PhysicsBody* replacement = PhysicsBody::createDynamic();
    replacement->addCircle(5);
    ball->setPhysicsBody(replacement);
    EXPECT_EQ(old->node(), nullptr);
    EXPECT_FALSE(world->contains(old.get()));
    EXPECT_TRUE(world->contains(replacement));
    EXPECT_EQ(replacement->position(), Vec2(300, 900));
    ball->removeFromParent(false);
    EXPECT_FALSE(world->contains(replacement)) << "leaves with its node";
    EXPECT_EQ(replacement->node(), ball);
    layer->addChild(ball);
    EXPECT_TRUE(world->contains(replacement)) << "and comes back with it";
}

// --- Motion and mass ---------------------------------------------------------------------

using PhysicsMotionTest = PhysicsTest;

TEST_F(PhysicsMotionTest, ImpulseAndAngularVelocityMoveTheNode) {
    world->setGravity({0, 0});
    Node* ball = addBall({100, 600});
    PhysicsBody* body = ball->physicsBody();
    const float mass = 0.1f * kPi * 20 * 20;
    EXPECT_NEAR(body->mass(), mass, 1e-3);
    // An impulse of mass * 60 gives a speed of 60 whatever the mass is, so one second moves the
    // ball from 100 to 160.
    body->applyImpulse({mass * 60, 0});
    body->setAngularVelocity(90);
    frames(60);
    EXPECT_NEAR(ball->position().x, 160, 1e-2);
    EXPECT_NEAR(ball->position().y, 600, 1e-3);
    EXPECT_NEAR(ball->rotation(), 90, 1e-2) << "clockwise, as nodes turn";
}

TEST_F(PhysicsMotionTest, AnImpulseAtTheCentreOfGravitySetsNothingSpinning) {
    world->setGravity({0, 0});
    Node* node = Node::create();
    node->setPosition(100, 600);
    PhysicsBody* body = PhysicsBody::createDynamic();
    body->addCircle(10, {30, 0});  // the mass sits off the body's origin
    node->setPhysicsBody(body);
    layer->addChild(node);
    // Acting at the centre of gravity, this gives a speed of 30 and no turn. Applied at the body's
    // origin, 30 units to the side, it would also set the body spinning.
    body->applyImpulse({0, body->mass() * 30});
    frames(60);
    EXPECT_NEAR(body->angularVelocity(), 0, 1e-4);
    EXPECT_NEAR(node->position().y, 630, 1e-2);
}

// Moments are taken about the centre of gravity. A lone circle therefore has mass * r² / 2, or
// mass * 50, wherever it sits, while shapes away from the common centre add mass times distance
// squared.
TEST_F(PhysicsMotionTest, ShapesAddTheirMassAndMomentAboutTheCentreOfGravity) {
    struct Case {
        const char* what;
        std::function<void(PhysicsBody*)> shapes;
        float mass, moment;
        Vec2 centre;
    };
    const float circle = 0.1f * kPi * 100;  // radius 10, default density
    const Case cases[] = {
        {"circle", [](PhysicsBody* b) { b->addCircle(10); }, circle, circle * 50, {}},
        {"circle off the origin",
         [](PhysicsBody* b) {
             b->addCircle(10, {30, 0});
         },
         circle,
         circle * 50,
         {30, 0}},
        {"two circles either side",
         [](PhysicsBody* b) {
             // Each circle is 30 from the shared centre, so 30² = 900 is added to its own 50.
             b->addCircle(10, {30, 0});
             b->addCircle(10, {-30, 0});
         },
         2 * circle,
         2 * circle * (50 + 900),
         {}},
        {"box wound clockwise, density 2",
         [](PhysicsBody* b) {
             // The box is 20 by 10, so its area of 200 at density 2 weighs 400. The clockwise
             // winding must not turn the mass negative.
             b->addPolygon({{-10, -5}, {-10, 5}, {10, 5}, {10, -5}}, 0, {2, 0.5f, 0.5f});
         },
         400,
         400 * (400 + 100) / 12.0f,
         {}},
        // Chipmunk takes a rounded segment for a box as long as the segment
        // and its round ends: (10 + 2)² + 2², over 12.
        {"edge 2 thick",
         [](PhysicsBody* b) {
             // The thickness of 2 means a radius of 1: the round ends add up to one circle of area
             // pi, and the straight part covers 10 * 2 = 20.
             b->addEdge({0, 0}, {10, 0}, 2);
         },
         0.1f * (kPi + 20),
         0.1f * (kPi + 20) * 148 / 12,
         {5, 0}},
        {"no shapes", [](PhysicsBody*) {}, 1, INFINITY, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<PhysicsBody> body = PhysicsBody::createDynamic();
        c.shapes(body.get());
        EXPECT_NEAR(body->mass(), c.mass, c.mass * 1e-4);
        // Infinity minus infinity is not a number, so an infinite moment is tested for directly
        // and not by tolerance.
        if (std::isinf(c.moment)) {
            EXPECT_TRUE(std::isinf(body->moment()));
        } else {
            EXPECT_NEAR(body->moment(), c.moment, c.moment * 1e-4);
        }
        EXPECT_NEAR(body->centreOfGravity().x, c.centre.x, 1e-4);
        EXPECT_NEAR(body->centreOfGravity().y, c.centre.y, 1e-4);
        EXPECT_EQ(body->position(), Vec2()) << "the origin stays put";
    }
    Ref<PhysicsBody> wall = PhysicsBody::createStatic();
    wall->addCircle(10);
    EXPECT_EQ(wall->mass(), INFINITY);
}

TEST_F(PhysicsMotionTest, APolygonRestsOnItsFlatSide) {
    addWall();
    Node* box = Node::create();
    box->setPosition(300, 400);
    PhysicsBody* body = PhysicsBody::createDynamic();
    body->addPolygon({{-30, -10}, {30, -10}, {30, 10}, {-30, 10}});
    box->setPhysicsBody(body);
    layer->addChild(box);
    frames(240);
    EXPECT_NEAR(box->position().y, kWallY + 10, 1);
    // The remainder folds full and half turns to 0, so the box may lie on either long side: 179.6
    // degrees becomes -0.4.
    EXPECT_NEAR(std::remainder(box->rotation(), 180.0f), 0, 1);
}

// --- Scenes ------------------------------------------------------------------------------

TEST(PhysicsSceneTest, ScenesWithoutPhysicsLeaveBodiesAlone) {
    // This test stands outside the fixture, whose scene has physics, and so brings its own runner.
    eng::HeadlessRunner runner({768, 1365});
    eng::Scene* plain = eng::Scene::create();
    EXPECT_EQ(eng::physicsWorldOf(plain), nullptr);
    Node* node = Node::create();
    PhysicsBody* body = PhysicsBody::createDynamic();
    body->addCircle(5);
    node->setPhysicsBody(body);
    node->setPosition(10, 500);
    plain->addChild(node);
    eng::sharedStage().runScene(plain);
    runner.stepFrames(30);
    EXPECT_EQ(body->world(), nullptr);
    EXPECT_EQ(node->position(), Vec2(10, 500));
}

TEST_F(PhysicsTest, ReplacedSceneFreesItsWorldAndLetsItsBodiesGo) {
    addWall();
    Node* ball = addBall({300, 300});
    Ref<PhysicsBody> body = ball->physicsBody();
    body->setContactTestMask(kAll);
    int separates = 0;
    ContactCallbacks callbacks;
    callbacks.onSeparate = [&](const BodyContact&) { ++separates; };
    world->addContactListener(layer, callbacks);
    // The ball has to be resting on the wall before the scene goes, or there would be no contact
    // to end.
    frames(120);
    eng::sharedStage().replaceScene(eng::Scene::create());
    // Gives the stage frames in which to swap the scenes and release the old one. The fixture's
    // scene, layer and world belong to the replaced scene, so the checks below go through the held
    // body alone.
    frames(2);
    EXPECT_EQ(body->world(), nullptr);
    EXPECT_EQ(body->node(), nullptr) << "its node is gone";
    EXPECT_EQ(body->referenceCount(), 1) << "only this test holds it";
    EXPECT_EQ(separates, 1) << "the ball left the stage with its scene";
}

TEST(PhysicsShapes, AFlatPolygonAddsNoMassAndLeavesTheCentreAlone) {
    eng::PhysicsBody* body = eng::PhysicsBody::createDynamic();
    body->addCircle(10, {0, 0});
    const float mass = body->mass();
    // Three points on a line enclose no area. Dividing by that area to find a centroid would give
    // values that are not finite, which the checks below look for.
    body->addPolygon({{0, 0}, {10, 0}, {20, 0}});  // all on one line
    EXPECT_FLOAT_EQ(body->mass(), mass);
    EXPECT_TRUE(std::isfinite(body->centreOfGravity().x));
    EXPECT_TRUE(std::isfinite(body->centreOfGravity().y));
    // No frames run in this test, so the queue is emptied by hand to release the body created
    // above.
    eng::ReleaseQueue::drain();
}
