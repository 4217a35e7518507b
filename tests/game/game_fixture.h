#pragma once
// A headless stage sized like a phone, the game's screen frame filled as the
// start-up does, and a temporary resource folder for level files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/headless_runner.h"
#include "engine/base/log.h"
#include "engine/media/shared_files.h"
#include "game/board/bubble.h"
#include "game/platform/screen_frame.h"

class GameTest : public ::testing::Test {
protected:
    explicit GameTest(eng::Size screen = {768, 1280}) : screen_(screen) {}

    void SetUp() override {
        root =
            std::filesystem::temp_directory_path() / ("quillmere-game-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        eng::setSharedResourceRoot(root.string());
        runner_ = std::make_unique<eng::HeadlessRunner>(screen_);
        eng::sharedStage().setDesignResolution({768, 1165});
        visibleFrame.initialize();
        visibleFrame.setDesignRect({768, 1165});
        Bubble::resetGridMetrics();
        Bubble::originX = 0;
    }
    void TearDown() override {
        runner_.reset();
        std::filesystem::remove_all(root);
    }

    void writeFile(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << text;
    }
    eng::HeadlessRunner& runner() { return *runner_; }

    std::filesystem::path root;

private:
    eng::Size screen_;
    std::unique_ptr<eng::HeadlessRunner> runner_;
};
