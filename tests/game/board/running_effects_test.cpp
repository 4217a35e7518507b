// The count of running effects: a hold lowers it exactly once, however it
// ends, and never reaches a count that has gone.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "game/board/running_effects.h"

TEST(RunningEffects, EachHoldLowersItsCountOnceHoweverItEnds) {
    RunningEffects effects;
    EXPECT_FALSE(effects.isAnyRunning());
    RunningEffects::Hold burst = effects.start(RunningEffect::Burst);
    RunningEffects::Hold popup = effects.start(RunningEffect::ScorePopup);
    {
        RunningEffects::Hold second = effects.start(RunningEffect::Burst);
        EXPECT_EQ(effects.count(RunningEffect::Burst), 2);
    }
    EXPECT_EQ(effects.count(RunningEffect::Burst), 1) << "a hold that goes lowers its count";
    EXPECT_FALSE(effects.isRunning(RunningEffect::FinalSpark)) << "kinds count apart";

    RunningEffects::Hold moved = std::move(burst);
    EXPECT_FALSE(burst.isHeld()) << "a hold moved away is empty";
    burst.release();
    EXPECT_EQ(effects.count(RunningEffect::Burst), 1) << "the emptied hold lowers nothing";
    moved.release();
    moved.release();
    EXPECT_EQ(effects.count(RunningEffect::Burst), 0) << "a second release lowers nothing";

    // A bubble that bursts again takes a new hold in place of its old one.
    RunningEffects::Hold again = effects.start(RunningEffect::Burst);
    again = effects.start(RunningEffect::Burst);
    EXPECT_EQ(effects.count(RunningEffect::Burst), 1);
    again = RunningEffects::Hold();
    popup.release();
    EXPECT_FALSE(effects.isAnyRunning());
}

TEST(RunningEffects, AHoldMayOutliveTheLevel) {
    auto effects = std::make_unique<RunningEffects>();
    RunningEffects::Hold hold = effects->start(RunningEffect::Backdrop);
    EXPECT_TRUE(effects->isRunning(RunningEffect::Backdrop));
    effects.reset();
    hold.release();  // an effect's node that goes after its level: nothing to reach, nothing broken
    EXPECT_FALSE(hold.isHeld());
}
