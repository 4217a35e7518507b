/*
 * Drives node timers and per-frame updates by stepping the stage and counting callbacks. The
 * expected numbers rest on 60 frames a second, so 0.1 s is six frames. A timer is started on a
 * node under a key, which later serves to look it up or cancel it. The last test also reads the
 * shared timer count, to see that no timer outlives its node.
 */
#include "engine/timer/scheduler.h"

#include <gtest/gtest.h>

#include "tests/engine/stage_fixture.h"

using SchedulerTest = StageTest;

TEST_F(SchedulerTest, IntervalTimerRepeatedNMinusOneTimesRunsNTimes) {
    for (unsigned n : {1u, 4u, 7u}) {
        int runs = 0;
        // The third argument counts repeats after the first run, so n = 1 passes 0 and still runs
        // once.
        layer->addTimer([&](float) { ++runs; }, 0.1f, n - 1, 0, "kk");
        frames(6 * static_cast<long>(n) + 30);
        EXPECT_EQ(runs, static_cast<int>(n));
        EXPECT_FALSE(layer->hasTimer("kk"));
    }
}

TEST_F(SchedulerTest, TimerShorterThanAFrameFiresOncePerElapsedInterval) {
    int runs = 0;
    layer->callEvery(
        [&](float dt) {
            // The callback gets the interval, not the frame's 1/60 s; reaching 100 runs in 60
            // frames takes two calls in some frames.
            EXPECT_FLOAT_EQ(dt, 0.01f);
            ++runs;
        },
        0.01f, "stonefall");
    frames(60);
    EXPECT_EQ(runs, 100);
}

TEST_F(SchedulerTest, DelayComesBeforeTheFirstRun) {
    std::vector<uint64_t> at;
    layer->addTimer([&](float) { at.push_back(eng::sharedStage().frameCount()); }, 0.1f, 1, 0.5f, "late");
    frames(60);
    // 0.5 s is 30 frames, and the single repeat follows six frames later.
    EXPECT_EQ(at, (std::vector<uint64_t>{30, 36}));
    bool once = false;
    layer->callAfter([&](float) { once = true; }, 0.02f, "Loading");
    EXPECT_TRUE(layer->hasTimer("Loading"));
    frames(1);
    EXPECT_FALSE(once);
    frames(1);
    EXPECT_TRUE(once);
    EXPECT_FALSE(layer->hasTimer("Loading"));
}

TEST_F(SchedulerTest, UpdatesRunBeforeTimersAndCallbacksMayUnscheduleThemselves) {
    struct Ticker : eng::Node {
        std::string* log;
        void update(float) override { *log += 'u'; }
    };
    std::string log;
    auto* t = new Ticker();
    t->log = &log;
    layer->addChild(t);
    t->callEvery([&](float) { log += 't'; }, 0, "every");
    t->startUpdates();
    t->callEvery(
        [&](float) {
            log += 'x';
            t->cancelTimer("self");
        },
        0, "self");
    frames(2);
    // Frame one gives u, t, x and frame two u, t: the update leads although it was started after
    // the first timer, and x has cancelled itself.
    EXPECT_EQ(log, "utxut");
}

TEST_F(SchedulerTest, TimersOfRemovedNodesStopWithCleanup) {
    eng::Node* n = eng::Node::create();
    layer->addChild(n);
    int runs = 0;
    n->callEvery([&](float) { ++runs; }, 0, "t");
    frames(1);
    n->removeFromParent();
    frames(5);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(eng::sharedTimers().timerCount(), 0u);
}
