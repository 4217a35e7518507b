// Playing: looping and holding, queues with delays switching on the right
// frame, and names that do not exist.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/skeleton/skeleton_fixture.h"

using eng::SkeletonNode;
using eng::Vec2;

using SkeletonPlayingTest = SkeletonTest;

namespace {

// The arm's turn beyond its setup pose, from its x axis in the body's space
// (the body's own scale would skew it in node space), in degrees.
float armTurn(const SkeletonNode& node) {
    // The inverse of the body's transform takes the arm back into the body's space, and
    // applyVector leaves out the translation. The arm's scaleX of 2 only lengthens the vector,
    // which atan2 ignores: in the setup pose it is (0, 2), so 90 - 90 gives 0. The node must have
    // loaded, since both optionals are dereferenced unchecked.
    const Vec2 x = (node.boneTransform("body")->inverse() * *node.boneTransform("arm")).applyVector({1, 0});
    return std::atan2(x.y, x.x) / eng::kDegreesToRadians - 90;
}

}  // namespace

// Both nodes play the same animation and differ only in the loop flag. "wave" turns the arm evenly
// by 90 degrees in 1 s, so the angle reads as a clock: 45 means 0.5 s.
TEST_F(SkeletonPlayingTest, LoopingWrapsAndFinishedAnimationsHoldTheirLastPose) {
    SkeletonNode* looping = heroOnStage();
    SkeletonNode* once = heroOnStage();
    looping->setAnimation(0, "wave", true);
    once->setAnimation(0, "wave", false);
    frames(90);  // 1.5 s of a 1 s animation
    EXPECT_NEAR(armTurn(*looping), 45, 0.1) << "wrapped to 0.5 s";
    EXPECT_NEAR(armTurn(*once), 90, 0.1) << "held at the end";
    EXPECT_NEAR(originOf(*once, "body").x, 10, 1e-3);
    // Exactly one more cycle, so the looping node must be back at the same angle.
    frames(60);
    EXPECT_NEAR(armTurn(*looping), 45, 0.1) << "every cycle alike";
    EXPECT_NEAR(armTurn(*once), 90, 0.1);
    EXPECT_EQ(once->currentAnimation(0), "wave") << "a finished animation stays current";
}

// A positive delay counts from the start of the entry before it; zero or less means that entry's
// end, or the end of its first cycle if it loops. The switch falls on the first frame at or past
// that time: 0.51 s is 30.6 frames, so frame 31.
TEST_F(SkeletonPlayingTest, QueuedAnimationsStartOnTheRightFrame) {
    struct Case {
        const char* what;
        bool firstLoops;
        float delay;
        int switchFrame;  // the first frame that shows "flash"
    };
    const std::vector<Case> cases = {
        {"after a non-looping one ends", false, 0, 60},     {"negative delay: also at the end", false, -0.3f, 60},
        {"after a looping one's first cycle", true, 0, 60}, {"delay of whole frames", true, 0.5f, 30},
        {"delay between frames", true, 0.51f, 31},          {"delay beyond a finished one's end", false, 1.5f, 90},
    };
    for (const Case& c : cases) {
        SkeletonNode* node = heroOnStage();
        node->setAnimation(0, "wave", c.firstLoops);
        node->addAnimation(0, "flash", false, c.delay);
        // Stopping one frame short and then stepping once catches a switch that is early as well
        // as one that is late.
        frames(c.switchFrame - 1);
        EXPECT_EQ(node->currentAnimation(0), "wave") << c.what;
        frames(1);
        EXPECT_EQ(node->currentAnimation(0), "flash") << c.what;
        node->removeFromParent();
    }
}

TEST_F(SkeletonPlayingTest, OvershootCarriesIntoTheNextAnimation) {
    SkeletonNode* node = heroOnStage();
    node->setAnimation(0, "wave", true);
    node->addAnimation(0, "wave", false, 0.51f);
    // 31 / 60 - 0.51 is about 0.0067 s, or 0.6 degrees of turn. Starting the second wave from zero
    // at the switch would give 0, well outside the 0.05 tolerance.
    frames(31);  // 0.5167 s: the second wave has played one frame less 0.01 s
    EXPECT_NEAR(armTurn(*node), 90 * (31 / 60.0f - 0.51f), 0.05);
}

// Track 0 should switch at 0.5 s (frame 30) and at 0.5 + 0.75 = 1.25 s (frame 75), while track 1
// starts by itself at 0.25 s (frame 15). Each switch on track 0 is checked on the frame before it
// and on the frame itself.
TEST_F(SkeletonPlayingTest, ChainsAndEmptyTracksCountFromWhenTheEntryBeforeStarts) {
    SkeletonNode* node = heroOnStage();
    node->addAnimation(1, "flash", false, 0.25f);
    EXPECT_EQ(node->currentAnimation(1), "") << "an empty track waits out the delay";
    node->addAnimation(0, "wave", true, 0);
    EXPECT_EQ(node->currentAnimation(0), "wave") << "no delay on an empty track: at once";
    node->addAnimation(0, "flash", false, 0.5f);
    node->addAnimation(0, "wave", false, 0);  // after flash (0.75 s) ends
    frames(15);
    EXPECT_EQ(node->currentAnimation(1), "flash");
    frames(14);
    EXPECT_EQ(node->currentAnimation(0), "wave");
    frames(1);  // 0.5 s
    EXPECT_EQ(node->currentAnimation(0), "flash");
    frames(44);
    EXPECT_EQ(node->currentAnimation(0), "flash");
    frames(1);  // 1.25 s
    EXPECT_EQ(node->currentAnimation(0), "wave");
}

TEST_F(SkeletonPlayingTest, SetAnimationDropsTheQueueAndRestarts) {
    SkeletonNode* node = heroOnStage();
    node->setAnimation(0, "wave", true);
    // Due at 0.2 s, frame 12, so it is still waiting when the next setAnimation comes after 6
    // frames.
    node->addAnimation(0, "flash", false, 0.2f);
    frames(6);
    node->setAnimation(0, "wave", true);
    // No frame has run since the call, so setAnimation itself must have renewed the pose; the old
    // one stood at 9 degrees.
    EXPECT_NEAR(armTurn(*node), 0, 0.01) << "from its start now";
    frames(30);
    EXPECT_EQ(node->currentAnimation(0), "wave") << "the queued flash is gone";
    EXPECT_NEAR(armTurn(*node), 45, 0.1);
}

TEST_F(SkeletonPlayingTest, UnknownNamesWarnAndChangeNothing) {
    SkeletonNode* node = heroOnStage();
    node->setAnimation(0, "wave", false);
    node->addAnimation(0, "flash", false, 0.5f);
    frames(6);
    node->setAnimation(0, "dance", true);
    EXPECT_TRUE(warnings.has("skeleton 'hero.json' has no animation 'dance'"));
    node->addAnimation(0, "jump", true, 0);
    EXPECT_TRUE(warnings.has("'jump'"));
    EXPECT_EQ(node->currentAnimation(0), "wave");
    // Frame 30 in total, the 0.5 s at which "flash" was due before the two failed calls.
    frames(24);
    EXPECT_EQ(node->currentAnimation(0), "flash") << "the queue survived";
    // The full 0.75 s of "flash". An entry queued behind it with no delay would take over on this
    // frame.
    frames(45);
    EXPECT_EQ(node->currentAnimation(0), "flash") << "nothing was queued after it";
    EXPECT_EQ(node->animationNames(), (std::vector<std::string>{"flash", "wave"}));
}

TEST_F(SkeletonPlayingTest, PlaysOnlyOnTheRunningStage) {
    SkeletonNode* node = hero();
    // The test keeps its own reference because the node spends time without a parent, first before
    // it is added and again after removeFromParent. The release at the end balances it.
    node->retain();
    node->setAnimation(0, "wave", false);
    frames(30);
    EXPECT_NEAR(armTurn(*node), 0, 0.01) << "off stage: still";
    layer->addChild(node);
    frames(30);
    // 45 and not 90: the 30 frames spent off stage did not count.
    EXPECT_NEAR(armTurn(*node), 45, 0.1);
    node->removeFromParent();
    layer->addChild(node);
    frames(15);
    // 0.5 s before the removal plus 15 frames make 0.75 s, so leaving the stage keeps the place in
    // the animation.
    EXPECT_NEAR(armTurn(*node), 67.5, 0.1) << "back on stage it plays on";
    node->release();
}
