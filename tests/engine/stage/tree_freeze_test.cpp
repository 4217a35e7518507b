/*
 * Checks that freezing a node stops the actions, timers and key listeners of its whole subtree
 * while its siblings run on, and that thawing brings back just what the freeze had stopped. Each
 * test lets things move first, freezes, steps frames and compares with values noted before, then
 * thaws and looks again.
 */
#include "engine/stage/tree_freeze.h"

#include <gtest/gtest.h>

#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "tests/engine/stage_fixture.h"

namespace {

using TreeFreezeTest = StageTest;

TEST_F(TreeFreezeTest, AFrozenSubtreeStandsStillWhileTheRestRunsOn) {
    eng::Node* frozen = eng::Node::create();
    eng::Node* child = eng::Node::create();
    eng::Node* outside = eng::Node::create();
    layer->addChild(frozen);
    frozen->addChild(child);
    layer->addChild(outside);
    // Ten seconds is far longer than the frames stepped here, so neither move can end by itself
    // and pass for a frozen one.
    child->runAction(eng::actions::moveBy(10, {100, 0}));
    outside->runAction(eng::actions::moveBy(10, {100, 0}));
    int ticks = 0, keys = 0;
    frozen->callEvery([&](float) { ++ticks; }, 0, "tick");
    eng::KeyListener* listener = eng::KeyListener::create();
    listener->onKeyReleased = [&](eng::KeyCode, eng::InputEvent&) { ++keys; };
    eng::sharedInput().addKeyListener(listener, child);
    frames(2);

    eng::TreeFreeze freeze;
    freeze.freeze(frozen);
    const eng::Vec2 childAt = child->position(), outsideAt = outside->position();
    const int ticksAt = ticks;
    // A key release, as the false says, queued while the listener's node is frozen.
    eng::sharedStage().queueKey(eng::KeyCode::Enter, false);
    frames(30);
    EXPECT_EQ(child->position(), childAt);
    EXPECT_EQ(ticks, ticksAt);
    EXPECT_EQ(keys, 0);
    EXPECT_GT(outside->position().x, outsideAt.x);

    freeze.thaw(frozen);
    eng::sharedStage().queueKey(eng::KeyCode::Enter, false);
    frames(2);
    EXPECT_GT(child->position().x, childAt.x);
    EXPECT_GT(ticks, ticksAt);
    // One, not two: the release queued during the freeze was dropped, not held back until the
    // thaw.
    EXPECT_EQ(keys, 1);
}

// Something the game paused itself (a scroll held while an effect plays)
// must not start moving when the pause menu closes.
TEST_F(TreeFreezeTest, ActionsPausedBeforeStayPausedAfterThawing) {
    eng::Node* held = eng::Node::create();
    layer->addChild(held);
    held->runAction(eng::actions::moveBy(10, {100, 0}));
    frames(1);
    held->pauseActions();
    const eng::Vec2 at = held->position();

    eng::TreeFreeze freeze;
    freeze.freeze(layer);
    frames(5);
    freeze.thaw(layer);
    frames(5);
    EXPECT_EQ(held->position(), at);
    held->resumeActions();
    // The move was only paused, so it goes on once the code that paused it resumes it.
    frames(2);
    EXPECT_GT(held->position().x, at.x);
}

}  // namespace
