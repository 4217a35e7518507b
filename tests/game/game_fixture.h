#pragma once
// A headless stage sized like a phone, the game's screen frame filled as the
// start-up does, a sound player, and a scratch folder as the resource root
// for level files.

#include <gtest/gtest.h>

#include "engine/backend/headless_runner.h"
#include "engine/media/shared_files.h"
#include "game/board/bubble.h"
#include "game/gameplay/level_setup.h"
#include "game/platform/screen_frame.h"
#include "game/platform/sound_player.h"
#include "tests/support/scratch_folder.h"

class GameTest : public ::testing::Test {
protected:
    explicit GameTest(eng::Size screen = {768, 1280}) : screen_(screen) {}

    void SetUp() override {
        eng::setSharedResourceRoot(root.string());
        runner_ = std::make_unique<eng::HeadlessRunner>(screen_);
        eng::sharedStage().setDesignResolution({768, 1165});
        frame.initialize();
        frame.setDesignRect({768, 1165});
    }
    void TearDown() override { runner_.reset(); }

    eng::HeadlessRunner& runner() { return *runner_; }
    // What a level is started with, for a bare level layer on this screen.
    LevelSetup levelSetup(const LevelFile& file) {
        LevelSetup setup;
        setup.number = 1;
        setup.file = file;
        setup.frame = frame;
        setup.sounds = &sounds;
        return setup;
    }

    ScratchFolder root;
    ScreenFrame frame;
    SoundPlayer sounds;

private:
    eng::Size screen_;
    std::unique_ptr<eng::HeadlessRunner> runner_;
};
