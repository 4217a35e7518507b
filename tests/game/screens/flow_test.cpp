// The screens as a player goes through them: launch, title, planets, levels,
// the intro, a level, the result and on, with the progress kept across runs,
// and the back key on every screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/level_probe.h"
#include "engine/backend/headless_runner.h"
#include "engine/base/random.h"
#include "engine/media/shared_files.h"
#include "engine/store/shared_settings.h"
#include "engine/ui/push_button.h"
#include "engine/ui/tap_menu.h"
#include "game/board/MyGameScene.h"
#include "game/gameplay/HelloWorld.h"
#include "game/platform/HostBridge.h"
#include "game/platform/RecordingHostBridge.h"
#include "game/screens/PlanetPage.h"
#include "game/screens/QuillmereApp.h"

namespace {

eng::Node* find(eng::Node* root, const std::function<bool(eng::Node*)>& match) {
    if (!root) return nullptr;
    if (match(root)) return root;
    for (eng::Node* child : root->children())
        if (eng::Node* found = find(child, match)) return found;
    return nullptr;
}

}  // namespace

class ScreenFlow : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::filesystem::temp_directory_path() / ("quillmere-flow-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        eng::setSharedResourceRoot(QUILLMERE_RESOURCE_DIR);
        eng::seedSharedRandom(11);
        launch();
    }
    void TearDown() override {
        runner_.reset();
        std::fill(PlanetPage::levelStars.begin(), PlanetPage::levelStars.end(), 0);
        std::fill(PlanetPage::levelBestScores.begin(), PlanetPage::levelBestScores.end(), 0);
        std::filesystem::remove_all(data);
    }

    // A fresh run of the program on the same data folder, up to the title screen.
    void launch() {
        runner_.reset();
        eng::openSharedSettings(data.string());
        setHostBridge(std::make_unique<RecordingHostBridge>());
        runner_ = std::make_unique<eng::HeadlessRunner>(eng::Size{768, 1365});
        runner_->launch(app_);
        waitFor("MainPage");
    }
    std::string screen() const { return runningScreenName(); }
    void waitFor(const std::string& name) {
        for (int i = 0; i < 20 * 60 && (screen() != name || eng::Stage::shared().isInTransition()); ++i)
            runner_->stepFrames(1);
        ASSERT_EQ(screen(), name);
    }
    void tap(eng::Node* n) {
        ASSERT_NE(n, nullptr);
        const eng::Vec2 at = n->toWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2});
        runner_->touchDown(at);
        runner_->touchUp(at);
        runner_->stepFrames(1);
    }
    void back() {
        runner_->keyBack();
        runner_->stepFrames(1);
    }
    eng::Node* buttonShowing(const std::string& image) {
        return find(runningLayer(), [&](eng::Node* n) {
            auto* b = dynamic_cast<eng::ImageControl*>(n);
            return b && b->normalImage() == image && n->isVisible();
        });
    }
    // The level button of this number, on the level page.
    eng::Node* levelButton(int level) {
        return find(runningLayer(), [&](eng::Node* n) {
            auto* label = dynamic_cast<eng::Label*>(n);
            return label && label->string() == std::to_string(level);
        });
    }
    // Ends the running level as if its last move had just been made.
    void finishLevel(bool won) {
        HelloWorld* hw = runningLevel();
        ASSERT_NE(hw, nullptr);
        hw->gameScene->level->movesLeft = 0;
        if (won) hw->targetCount = hw->gameScene->level->levelTarget;
        waitFor("WinLoose");
    }
    // Title, planet one, level 1's intro.
    void openFirstIntro() {
        tap(buttonShowing("mainplay.png"));
        waitFor("PlanetPage");
        tap(buttonShowing("res/planet_0.png"));
        waitFor("LevelPage");
        tap(levelButton(1));
        waitFor("GameOverPage");
    }
    void playFirstLevel() {
        openFirstIntro();
        tap(buttonShowing("Panel/button/play.png"));
        waitFor("ScrollLevel");
    }
    std::vector<std::string> hostCalls() { return dynamic_cast<RecordingHostBridge&>(hostBridge()).takeCalls(); }

    std::filesystem::path data;
    std::unique_ptr<eng::HeadlessRunner> runner_;

private:
    QuillmereApp app_;
};

TEST_F(ScreenFlow, FromTheTitleThroughALevelAndOnWithProgressKept) {
    tap(buttonShowing("mainplay.png"));
    waitFor("PlanetPage");
    EXPECT_EQ(PlanetPage::unlockedLevelNo, 1);
    EXPECT_EQ(PlanetPage::totalunlockedPlanets, 1);
    tap(buttonShowing("res/planet_1.png"));
    runner_->stepFrames(30);
    EXPECT_EQ(screen(), "PlanetPage") << "a locked planet does nothing";
    tap(buttonShowing("res/planet_0.png"));
    waitFor("LevelPage");
    tap(levelButton(1));
    waitFor("GameOverPage");
    tap(buttonShowing("Panel/button/play.png"));
    waitFor("ScrollLevel");
    finishLevel(true);
    EXPECT_EQ(PlanetPage::unlockedLevelNo, 2);
    const std::vector<std::string> calls = hostCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "loadIntestial"), calls.end());
    tap(buttonShowing("Panel/button/next.png"));
    waitFor("LevelPage");
    EXPECT_NE(levelButton(2), nullptr) << "level 2 is open and shows its number";
    EXPECT_EQ(levelButton(3), nullptr);

    launch();
    tap(buttonShowing("mainplay.png"));
    waitFor("PlanetPage");
    EXPECT_EQ(PlanetPage::unlockedLevelNo, 2) << "kept across runs";
}

TEST_F(ScreenFlow, ALossWritesNothing) {
    playFirstLevel();
    finishLevel(false);
    EXPECT_FALSE(std::filesystem::exists(data / "settings.json"));
    tap(buttonShowing("Panel/button/reload.png"));
    waitFor("LevelPage");
}

TEST_F(ScreenFlow, TheBackKeyOnEveryScreen) {
    openFirstIntro();
    back();
    waitFor("LevelPage");
    tap(levelButton(1));
    waitFor("GameOverPage");
    tap(buttonShowing("Panel/button/play.png"));
    waitFor("ScrollLevel");
    back();
    runner_->stepFrames(1);
    EXPECT_EQ(screen(), "LevelPage") << "at once, without a result page";
    back();
    waitFor("PlanetPage");
    back();
    waitFor("MainPage");
    hostCalls();
    back();
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"closeApp"}));
}

TEST_F(ScreenFlow, TheResultPageIgnoresTheBackKey) {
    playFirstLevel();
    finishLevel(false);
    back();
    runner_->stepFrames(60);
    EXPECT_EQ(screen(), "WinLoose");
}
