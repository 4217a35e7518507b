#pragma once
// A headless stage running a scene with physics and a layer, stepped frame
// by frame, and a listener that records what it hears.

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/backend/headless_runner.h"
#include "engine/physics/physics_world.h"
#include "engine/stage/stage.h"

// Records what a listener hears and fails the test when a pair of shapes
// begins twice without separating, or separates without having begun.
struct ContactLog {
    int begins = 0, preSolves = 0, postSolves = 0, separates = 0;
    std::string order;  // 'b' for each begin, 's' for each separate
    std::set<std::pair<const eng::BodyShape*, const eng::BodyShape*>> touching;

    static std::pair<const eng::BodyShape*, const eng::BodyShape*> pairOf(const eng::BodyContact& c) {
        return std::minmax<const eng::BodyShape*>(c.shapeA, c.shapeB);
    }

    // Callbacks that record into this log and accept everything.
    eng::ContactCallbacks callbacks() {
        eng::ContactCallbacks c;
        c.onBegin = [this](const eng::BodyContact& contact) {
            ++begins;
            order += 'b';
            EXPECT_TRUE(touching.insert(pairOf(contact)).second) << "a second begin without a separate";
            return true;
        };
        c.onPreSolve = [this](const eng::BodyContact&) {
            ++preSolves;
            return true;
        };
        c.onPostSolve = [this](const eng::BodyContact&) { ++postSolves; };
        c.onSeparate = [this](const eng::BodyContact& contact) {
            ++separates;
            order += 's';
            EXPECT_EQ(touching.erase(pairOf(contact)), 1u) << "a separate without a begin";
        };
        return c;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr eng::Vec2 kGravity{0, -500};
    static constexpr float kWallY = 200;

    void SetUp() override {
        runner_ = std::make_unique<eng::HeadlessRunner>(eng::Size{768, 1365});
        scene = eng::PhysicsScene::create(kGravity);
        layer = eng::Layer::create();
        scene->addChild(layer);
        eng::sharedStage().runScene(scene);
        world = eng::physicsWorldOf(scene);
    }
    void TearDown() override { runner_.reset(); }

    void frames(long n) { runner_->stepFrames(n); }

    // A node carrying a dynamic circle, on the layer unless told otherwise.
    eng::Node* addBall(eng::Vec2 at, float radius = 20, eng::Node* parent = nullptr) {
        eng::Node* node = eng::Node::create();
        node->setPosition(at);
        eng::PhysicsBody* body = eng::PhysicsBody::createDynamic();
        body->addCircle(radius);
        node->setPhysicsBody(body);
        (parent ? parent : layer)->addChild(node);
        return node;
    }

    // A node at the origin carrying a static edge across the screen at y.
    // Nothing bounces off it: what lands there stays touching.
    eng::Node* addWall(float y = kWallY) {
        eng::Node* node = eng::Node::create();
        eng::PhysicsBody* body = eng::PhysicsBody::createStatic();
        eng::ShapeMaterial dead;
        dead.restitution = 0;
        body->addEdge({-1000, y}, {2000, y}, 1, dead);
        node->setPhysicsBody(body);
        layer->addChild(node);
        return node;
    }

    // A log listening for the owner. It lives as long as the test fixture:
    // the stage shutting down still ends contacts.
    ContactLog& listen(eng::Node* owner) {
        ContactLog& log = logs_.emplace_back();
        world->addContactListener(owner, log.callbacks());
        return log;
    }

    eng::Scene* scene = nullptr;
    eng::Layer* layer = nullptr;
    eng::PhysicsWorld* world = nullptr;

private:
    std::list<ContactLog> logs_;
    std::unique_ptr<eng::HeadlessRunner> runner_;
};
