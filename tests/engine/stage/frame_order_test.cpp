// The order of one frame's steps, pinned: recorded games replay only while
// every frame runs its steps in the same order. One tiny scene has a listener,
// an action, an update, a timer, a contact, a scene change and a released node
// that all write into one log during a single frame, which is then drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/backend/headless_runner.h"
#include "engine/input/event_dispatcher.h"
#include "engine/physics/physics_world.h"
#include "engine/stage/stage.h"

namespace {

using Log = std::vector<std::string>;

// A node that says when its update runs, when it is drawn and when it is
// destroyed.
class Probe : public eng::Node {
public:
    static Probe* make(Log& log, std::string name) { return new Probe(log, std::move(name)); }

    void update(float) override { log_.push_back(name_ + " update"); }
    void draw(eng::Canvas&, const eng::DrawState&) const override { log_.push_back(name_ + " draw"); }

private:
    Probe(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~Probe() override { log_.push_back(name_ + " destroyed"); }

    Log& log_;
    std::string name_;
};

// The scene the frame changes to; says when it enters, and holds a probe
// that says when it is drawn.
class NextScene : public eng::Scene {
public:
    static NextScene* make(Log& log) { return new NextScene(log); }
    void onEnter() override {
        eng::Scene::onEnter();
        log_.push_back("next scene enters");
    }

private:
    explicit NextScene(Log& log) : log_(log) { addChild(Probe::make(log, "next scene's node")); }
    Log& log_;
};

eng::Node* bodyNode(eng::PhysicsBody* body, eng::Vec2 at, uint32_t category, uint32_t contactTest) {
    body->setCategoryMask(category);
    body->setContactTestMask(contactTest);
    eng::Node* node = eng::Node::create();
    node->setPosition(at);
    node->setPhysicsBody(body);
    return node;
}

}  // namespace

TEST(FrameOrderTest, OneFrameRunsItsStepsInTheFixedOrder) {
    Log log;
    eng::HeadlessRunner runner({400, 700});
    eng::Ref<eng::Scene> first = eng::PhysicsScene::create({0, -500});
    eng::sharedStage().runScene(first.get());

    Probe* probe = Probe::make(log, "probe");
    first->addChild(probe);
    Probe* doomed = Probe::make(log, "removed node");
    first->addChild(doomed);

    // 1. Input: the touch takes the doomed node out; it must live on until
    //    the frame ends.
    eng::TouchListener* touch = eng::TouchListener::create();
    touch->onBegan = [&log, doomed](const eng::Touch&, eng::InputEvent&) {
        log.push_back("touch");
        doomed->removeFromParent();
        return true;
    };
    eng::sharedInput().addTouchListener(touch, probe);
    // 2. Actions.
    probe->runAction(eng::actions::call([&log] { log.push_back("action"); }));
    // 3. Per-frame updates, then timers; the timer asks for the scene change.
    probe->startUpdates();
    probe->callAfter(
        [&log](float) {
            log.push_back("timer");
            eng::sharedStage().replaceScene(NextScene::make(log));
        },
        0.001f, "change");
    // 4. Physics: a ball laid over a floor touches it in the first step; it
    //    rolls along, and its node follows it within the step.
    eng::PhysicsBody* floor = eng::PhysicsBody::createStatic();
    floor->addEdge({0, 300}, {400, 300});
    first->addChild(bodyNode(floor, {0, 0}, 2, 0));
    eng::PhysicsBody* ball = eng::PhysicsBody::createDynamic();
    ball->addCircle(20);
    eng::Node* ballNode = bodyNode(ball, {200, 310}, 1, 2);
    first->addChild(ballNode);
    ball->setVelocity({60, 0});
    eng::ContactCallbacks contacts;
    contacts.onBegin = [&log](const eng::BodyContact&) {
        log.push_back("contact");
        return true;
    };
    eng::physicsWorldOf(first.get())->addContactListener(probe, contacts);

    runner.touchDown({50, 50});
    runner.stepFrames(1);
    // 7. Drawing is the loop's last step; the runner's caller does it.
    log.push_back("frame advanced");
    ASSERT_NE(eng::sharedStage().runningScene(), first.get()) << "the scene changed within the frame";
    ASSERT_TRUE(runner.renderOffscreen());

    const Log expected = {"touch",
                          "action",
                          "probe update",
                          "timer",
                          "contact",
                          "next scene enters",
                          "removed node destroyed",
                          "frame advanced",
                          "next scene's node draw"};
    EXPECT_EQ(log, expected);
    EXPECT_GT(ballNode->position().x, 200.5f) << "the ball's node follows its body after the step";
}
