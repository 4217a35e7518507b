#pragma once
// A headless stage sized like a phone, the game's screen frame filled as the
// start-up does, and a scratch folder as the resource root for level files.

#include <gtest/gtest.h>

#include "engine/backend/headless_runner.h"
#include "engine/media/shared_files.h"
#include "game/board/bubble.h"
#include "game/platform/screen_frame.h"
#include "tests/support/scratch_folder.h"

class GameTest : public ::testing::Test {
protected:
    explicit GameTest(eng::Size screen = {768, 1280}) : screen_(screen) {}

    void SetUp() override {
        eng::setSharedResourceRoot(root.string());
        runner_ = std::make_unique<eng::HeadlessRunner>(screen_);
        eng::sharedStage().setDesignResolution({768, 1165});
        visibleFrame.initialize();
        visibleFrame.setDesignRect({768, 1165});
        Bubble::resetGridMetrics();
        Bubble::originX = 0;
    }
    void TearDown() override { runner_.reset(); }

    eng::HeadlessRunner& runner() { return *runner_; }

    ScratchFolder root;

private:
    eng::Size screen_;
    std::unique_ptr<eng::HeadlessRunner> runner_;
};
