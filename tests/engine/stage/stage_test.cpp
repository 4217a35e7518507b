/*
 * Checks how the shared stage maps window pixels to world units, how it swaps scenes with and
 * without a transition, and how stopping its loop halts time. A requested scene change takes
 * effect in a later frame, so the tests make a request, step a known number of frames and then
 * read the stage. The expected counts rest on one step being a sixtieth of a second.
 */
#include "engine/stage/stage.h"

#include <gtest/gtest.h>

#include "engine/input/event_dispatcher.h"
#include "tests/engine/stage_fixture.h"

using eng::Stage;
using eng::TransitionKind;

using StageChangeTest = StageTest;

TEST_F(StageChangeTest, FixedWidthKeepsTheWidthAndFollowsTheAspect) {
    Stage& stage = eng::sharedStage();
    stage.setFrameSize({600, 800});
    stage.setDesignResolution({768, 1165});
    // The width fixes the scale: 600 / 768 = 0.78125 pixels per unit. The height follows as 800 /
    // 0.78125 = 1024, so the design height of 1165 has no say.
    EXPECT_FLOAT_EQ(stage.visibleSize().width, 768);
    EXPECT_FLOAT_EQ(stage.visibleSize().height, 1024);
    EXPECT_FLOAT_EQ(stage.contentScale(), 600.0f / 768);
    // Pixel rows count down from the top and world y counts up, so row 0 lands at the full height
    // of 1024.
    eng::Vec2 p = stage.pixelToWorld({300, 0});
    EXPECT_FLOAT_EQ(p.x, 384);
    EXPECT_FLOAT_EQ(p.y, 1024);
}

// The engine has no screen of its own: until a program sets its design
// resolution, one unit is one pixel, and a shut-down stage forgets it again.
TEST(StageResolutionTest, WithoutADesignResolutionAUnitIsAPixel) {
    for (int round = 0; round < 2; ++round) {
        eng::HeadlessRunner runner({400, 700});
        Stage& stage = eng::sharedStage();
        EXPECT_EQ(stage.designResolution(), eng::Size(400, 700)) << "round " << round;
        EXPECT_EQ(stage.visibleSize(), eng::Size(400, 700)) << "round " << round;
        EXPECT_FLOAT_EQ(stage.contentScale(), 1) << "round " << round;
        EXPECT_EQ(stage.pixelToWorld({100, 0}), eng::Vec2(100, 700)) << "round " << round;
        // Still set when the runner goes away: the second round would start with 800 x 1000 if the
        // shutdown kept it.
        stage.setDesignResolution({800, 1000});
        EXPECT_FLOAT_EQ(stage.contentScale(), 0.5f);
    }
}

TEST_F(StageChangeTest, TransitionTakesItsTimeAndBlocksInputMeanwhile) {
    // Holds the old scene, which is still asked whether it runs after the stage has let it go.
    eng::Ref<eng::Scene> old(scene);
    eng::Scene* next = eng::Scene::create();
    eng::sharedStage().replaceScene(next, {TransitionKind::Fade, 0.5f});
    EXPECT_EQ(eng::sharedStage().runningScene(), scene) << "applied in the frame, not at once";
    frames(1);
    EXPECT_EQ(eng::sharedStage().runningScene(), next);
    EXPECT_TRUE(eng::sharedStage().isInTransition());
    EXPECT_TRUE(scene->isRunning() && next->isRunning());
    EXPECT_FALSE(eng::sharedInput().isEnabled());
    // The frame that applies the change counts as progress 0, so 29 more reach 29/30 of the half
    // second and the next one ends it.
    frames(29);
    EXPECT_TRUE(eng::sharedStage().isInTransition());
    EXPECT_NEAR(eng::sharedStage().transitionState().progress, 29.0f / 30, 1e-4);
    frames(1);
    EXPECT_FALSE(eng::sharedStage().isInTransition());
    EXPECT_FALSE(scene->isRunning());
    EXPECT_TRUE(eng::sharedInput().isEnabled());
}

TEST_F(StageChangeTest, CutReplacesAtOnceAndStopsTheOldScenesTimers) {
    int oldTicks = 0;
    layer->callEvery([&](float) { ++oldTicks; }, 0, "t");
    eng::Scene* next = eng::Scene::create();
    eng::sharedStage().replaceScene(next);
    frames(1);
    EXPECT_EQ(eng::sharedStage().runningScene(), next);
    EXPECT_FALSE(eng::sharedStage().isInTransition());
    frames(3);
    // Interval 0 ticks once a frame, so the single tick belongs to the frame of the swap and the
    // three after it add none.
    EXPECT_EQ(oldTicks, 1);
}

TEST_F(StageChangeTest, StoppedLoopAdvancesNothing) {
    int ticks = 0;
    layer->callEvery([&](float) { ++ticks; }, 0, "t");
    eng::sharedStage().stopLoop();
    frames(5);
    EXPECT_EQ(ticks, 0);
    eng::sharedStage().startLoop();
    frames(5);
    // Five, not ten: the frames stepped while the loop stood still are not made up later.
    EXPECT_EQ(ticks, 5);
}
