// The screens a player passes, drawn from texture pages with batches kept
// across draws, must show exactly the picture drawn image by image in order.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/level_probe.h"
#include "game/cannon/cannon_feed.h"
#include "tests/game/screens/screen_driver.h"

namespace {

class ScreenPictures : public ScreenDriver {
protected:
    void SetUp() override {
        ScreenDriver::SetUp();
        context().cannonFeed.set({1, 3, 3, 1, 3, 2, 1});
        launch();
    }
    void TearDown() override {
        context().cannonFeed.set({});
        ScreenDriver::TearDown();
    }
    std::string shot(eng::SdlCanvas::Batching batching, const char* name, int* calls) {
        std::filesystem::create_directories(data);
        const std::filesystem::path file = data / (std::string(name) + ".png");
        runner_->setBatching(batching);
        EXPECT_TRUE(runner_->saveScreenshot(file.string()));
        *calls = runner_->lastDrawCalls();
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The current frame both ways; the draw calls of the batched one.
    int expectSamePicture(const char* screenName) {
        SCOPED_TRACE(screenName);
        int inOrderCalls = 0, batchedCalls = 0;
        const std::string inOrder = shot(eng::SdlCanvas::Batching::PerTexture, "in-order", &inOrderCalls);
        const std::string batched = shot(eng::SdlCanvas::Batching::Pages, "batched", &batchedCalls);
        EXPECT_FALSE(inOrder.empty());
        EXPECT_TRUE(inOrder == batched) << "the batched picture differs";
        EXPECT_LE(batchedCalls, inOrderCalls);
        return batchedCalls;
    }
    void settle() {
        for (int i = 0; i < 20 * 60 && !boardIsIdle(); ++i) runner_->stepFrames(1);
    }
    void shoot(float x, float y) {
        runner_->touchDown({x, y});
        runner_->touchUp({x, y});
        runner_->stepFrames(1);
    }
};

TEST_F(ScreenPictures, EveryScreenOnTheWayDrawsAsInOrderWithAtMostTwelveCallsInALevel) {
    expectSamePicture("title");
    tap(buttonShowing("mainplay.png"));
    waitFor("planetMap");
    expectSamePicture("planet map");
    tap(buttonShowing("res/planet_0.png"));
    waitFor("levelPage");
    expectSamePicture("level page");
    tap(levelButton(1));
    waitFor("intro");
    expectSamePicture("level intro");
    tap(buttonShowing("Panel/button/play.png"));
    waitFor("level");
    dismissHints();
    settle();
    EXPECT_LE(expectSamePicture("level at rest"), 12);
    // Level 1's winning shots: the fourth pops a group and drops bubbles
    // into the portals, whose particles run.
    shoot(356.549316f, 613.741455f);
    settle();
    shoot(339.656952f, 611.704712f);
    settle();
    shoot(442.526917f, 609.235596f);
    settle();
    shoot(450.209045f, 607.602722f);
    for (int frame : {20, 35}) {
        runner_->stepFrames(frame == 20 ? 19 : 15);
        SCOPED_TRACE(frame);
        EXPECT_LE(expectSamePicture("level in play"), 12);
    }
    finishLevel(true, 3);
    expectSamePicture("result page");
}

}  // namespace
