/*
 * Runs actions on nodes, steps the stage a counted number of frames, then checks the node's state
 * or which callbacks have fired. Each test starts with one fresh node already in the fixture's
 * layer, since actions only advance on nodes that are on stage. Frame counts follow from 1/60 s a
 * frame, so 0.1 s is 6 frames, and several checks sit right on the frame where an action ends.
 */
#include "engine/action/actions.h"

#include <gtest/gtest.h>

#include "tests/engine/stage_fixture.h"

using eng::Easing;
using eng::Node;
using eng::Vec2;
namespace act = eng::actions;

class ActionsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        node = Node::create();
        layer->addChild(node);
    }
    uint64_t frameNow() const { return eng::sharedStage().frameCount(); }

    // A plain pointer that holds no reference: a test that takes the node out of the layer needs
    // its own Ref to go on using it.
    Node* node = nullptr;
};

TEST_F(ActionsTest, SequenceCallbacksFireInOrderOnTheirFrames) {
    std::vector<std::pair<char, uint64_t>> fired;
    // c is copied because the callback runs frames later, when mark's parameter is gone; fired
    // outlives the run and can be captured by reference.
    auto mark = [&](char c) { return act::call([&, c] { fired.emplace_back(c, frameNow()); }); };
    node->runAction(act::sequence({mark('a'), act::wait(0.1f), mark('b'), act::wait(0.05f), mark('c'), mark('d')}));
    frames(20);
    // 1/60 s a frame: 0.1 s ends on frame 6, 0.15 s on frame 9.
    std::vector<std::pair<char, uint64_t>> expected{{'a', 1}, {'b', 6}, {'c', 9}, {'d', 9}};
    EXPECT_EQ(fired, expected);
}

TEST_F(ActionsTest, LongFrameStillFiresEveryStepOnceAndInOrder) {
    std::string order;
    node->runAction(act::sequence(
        {act::wait(0.005f), act::call([&] { order += '1'; }), act::wait(0.005f), act::call([&] { order += '2'; })}));
    runner().stepFrames(1);  // 1/60 s covers both waits
    EXPECT_EQ(order, "12");
    // Further frames show that a finished sequence does not fire its callbacks again.
    frames(5);
    EXPECT_EQ(order, "12");
}

TEST_F(ActionsTest, MovesEndExactlyAndConcurrentMovesAddUp) {
    node->setPosition(100, 100);
    // Moves running together must each add their own change: 100 + 15 + 15 = 130. If each wrote
    // its start plus its offset, the last one would win and x would end at 115.
    node->runAction(act::moveBy(0.3f, {15, 0}));
    node->runAction(act::moveBy(0.3f, {15, 0}));
    node->runAction(act::moveBy(0.5f, {0, -40}));
    frames(30);
    EXPECT_NEAR(node->position().x, 130, 1e-3);
    EXPECT_NEAR(node->position().y, 60, 1e-3);
    node->runAction(act::moveTo(0.2f, {0, 0}));
    frames(12);
    EXPECT_NEAR(node->position().x, 0, 1e-3);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, ReversedSequencesReturnHome) {
    node->setPosition(50, 50);
    node->setScale(1);
    // Out takes 0.2 s + 0.1 s, or 18 frames, and so does the way back. The scale goes from 1 to 4,
    // then is divided by 4 again.
    eng::Action* out = act::sequence({act::ease(act::moveBy(0.2f, {5, 3}), Easing::QuadOut), act::scaleBy(0.1f, 4)});
    node->runAction(act::sequence({out, out->reversed()}));
    frames(18);
    EXPECT_NEAR(node->scale(), 4, 1e-3);
    frames(18);
    EXPECT_NEAR(node->position().x, 50, 1e-3);
    EXPECT_NEAR(node->position().y, 50, 1e-3);
    EXPECT_NEAR(node->scale(), 1, 1e-4);
    // An action with no inverse reverses to null, and one such step makes the whole sequence
    // irreversible.
    EXPECT_EQ(act::call([] {})->reversed(), nullptr);
    EXPECT_EQ(act::sequence({act::wait(1), act::removeSelf()})->reversed(), nullptr);
}

TEST_F(ActionsTest, RepeatRunsItsActionExactlyNTimes) {
    int calls = 0;
    node->runAction(act::repeat(act::sequence({act::wait(0.05f), act::call([&] { ++calls; })}), 3));
    // A round takes 3 frames, so 8 frames hold two full rounds and the third call falls on frame
    // 9.
    frames(8);
    EXPECT_EQ(calls, 2);
    frames(100);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionsTest, ForeverCarriesLeftoverTimeIntoTheNextRound) {
    // 2 degrees every 0.01 s: a round is shorter than a frame.
    node->runAction(act::forever(act::rotateBy(0.01f, 2)));
    // One second holds 100 rounds of 2 degrees, which gives 200. Starting at most one round a
    // frame would give only 60 rounds, or 120 degrees.
    frames(60);
    EXPECT_NEAR(node->rotation(), 200, 0.01);
    // A pulse of 0.2 s repeated: after 1 s it is back where it began.
    Node* dot = Node::create();
    layer->addChild(dot);
    dot->runAction(act::forever(act::sequence({act::scaleBy(0.1f, 4), act::scaleTo(0.1f, 1)})));
    frames(60);
    EXPECT_NEAR(dot->scale(), 1, 1e-3);
}

TEST_F(ActionsTest, EasingCurvesStartAndEndInPlace) {
    for (Easing e : {Easing::QuadIn, Easing::QuadOut, Easing::BackIn, Easing::BackOut, Easing::BackInOut}) {
        EXPECT_NEAR(eng::applyEasing(e, 0), 0, 1e-6);
        EXPECT_NEAR(eng::applyEasing(e, 1), 1, 1e-6);
    }
    EXPECT_GT(eng::applyEasing(Easing::BackOut, 0.7f), 1.0f) << "overshoots, then settles";
    EXPECT_LT(eng::applyEasing(Easing::BackIn, 0.2f), 0.0f);
    EXPECT_GT(eng::applyEasing(Easing::QuadOut, 0.5f), 0.5f);
}

TEST_F(ActionsTest, FadesAndTintsReachTheirTargets) {
    node->setOpacity(0);
    node->runAction(act::sequence({act::fadeIn(0.1f), act::fadeTo(0.1f, 80)}));
    // A duration of zero must still reach the target colour.
    node->runAction(act::tintTo(0, {82, 200, 75}));
    frames(6);
    EXPECT_EQ(node->opacity(), 255);
    EXPECT_EQ(node->color(), (eng::Color3{82, 200, 75}));
    frames(6);
    EXPECT_EQ(node->opacity(), 80);
}

TEST_F(ActionsTest, RemovingTheNodeInACallbackStopsTheRest) {
    int after = 0;
    // Without this reference the node could be destroyed once removeSelf takes it off its parent,
    // and the checks below would read freed memory.
    eng::Ref<Node> keep(node);
    node->runAction(act::sequence({act::wait(0.05f), act::removeSelf(), act::call([&] { ++after; })}));
    node->runAction(act::forever(act::rotateBy(1, 90)));
    frames(10);
    EXPECT_EQ(node->parent(), nullptr);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(layer->childCount(), 0u);
    EXPECT_EQ(node->runningActionCount(), 0u) << "cleanup stopped the forever action too";
}

TEST_F(ActionsTest, TagsPauseAndStop) {
    eng::Action* scroll = act::moveBy(1, {0, -50});
    scroll->setTag(2);
    node->runAction(scroll);
    EXPECT_TRUE(node->hasActionWithTag(2));
    EXPECT_FALSE(node->hasActionWithTag(1));
    // Half of the one-second move is done here, so y is -25. The 30 paused frames must add
    // nothing, and the last 30 cover the other half.
    frames(30);
    node->pauseActions();
    frames(30);
    EXPECT_NEAR(node->position().y, -25, 1e-3);
    node->resumeActions();
    frames(30);
    EXPECT_NEAR(node->position().y, -50, 1e-3);
    EXPECT_FALSE(node->hasActionWithTag(2));
    // runAction hands back the action, so the tag can be set after it has started.
    node->runAction(act::forever(act::wait(1)))->setTag(7);
    node->stopActionByTag(7);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, ActionsOfNodesOffStageWaitForThemToEnter) {
    Node* loose = Node::create();
    loose->runAction(act::moveBy(0.1f, {10, 0}));
    frames(10);
    EXPECT_EQ(loose->position(), Vec2());
    layer->addChild(loose);
    frames(10);
    EXPECT_NEAR(loose->position().x, 10, 1e-3);
}

TEST_F(ActionsTest, TogetherEndsWithItsLongestPart) {
    bool done = false;
    node->runAction(act::sequence(
        {act::together({act::moveBy(0.1f, {6, 0}), act::scaleTo(0.3f, 2)}), act::call([&] { done = true; })}));
    // Frame 17 is at about 0.283 s: the 0.1 s move is long over, but the 0.3 s scale still holds
    // the sequence back until frame 18.
    frames(17);
    EXPECT_NEAR(node->position().x, 6, 1e-3);
    EXPECT_FALSE(done);
    frames(1);
    EXPECT_TRUE(done);
    EXPECT_NEAR(node->scale(), 2, 1e-4);
}
