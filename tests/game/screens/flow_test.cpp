// The screens as a player goes through them: launch, title, planets, levels,
// the intro, a level, the result and on, with the progress kept across runs,
// and the back key and the back buttons on every screen.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store/settings_store.h"
#include "game/screens/planet_page.h"
#include "tests/game/screens/screen_driver.h"

class ScreenFlow : public ScreenDriver {
protected:
    void SetUp() override {
        ScreenDriver::SetUp();
        launch();
    }
};

TEST_F(ScreenFlow, FromTheTitleThroughALevelAndOnWithProgressKept) {
    tap(buttonShowing("mainplay.png"));
    waitFor("planetMap");
    EXPECT_EQ(context().progress.unlockedLevel, 1);
    EXPECT_EQ(context().progress.unlockedPlanets(), 1);
    tap(buttonShowing("res/planet_1.png"));
    runner_->stepFrames(30);
    EXPECT_EQ(screen(), "planetMap") << "a locked planet does nothing";
    tap(buttonShowing("res/planet_0.png"));
    waitFor("levelPage");
    tap(levelButton(1));
    waitFor("intro");
    tap(buttonShowing("Panel/button/play.png"));
    waitFor("level");
    EXPECT_EQ(dismissHints(), 1) << "level 1's goal, explained";
    finishLevel(true);
    EXPECT_EQ(context().progress.unlockedLevel, 2);
    const std::vector<std::string> calls = hostCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "loadInterstitialAd"), calls.end());
    tap(buttonShowing("Panel/button/next.png"));
    waitFor("levelPage");
    EXPECT_NE(levelButton(2), nullptr) << "level 2 is open and shows its number";
    EXPECT_EQ(levelButton(3), nullptr);

    launch();
    tap(buttonShowing("mainplay.png"));
    waitFor("planetMap");
    EXPECT_EQ(context().progress.unlockedLevel, 2) << "kept across runs";
}

TEST_F(ScreenFlow, ALossWritesNoProgress) {
    playFirstLevel();
    finishLevel(false);
    // Only the hint card tapped away on the way in is recorded.
    const eng::SettingsStore stored((data / "settings.json").string());
    for (const char* key : {"unlockedLevels", "StarValues", "BestScores"}) EXPECT_FALSE(stored.contains(key)) << key;
    tap(buttonShowing("Panel/button/reload.png"));
    waitFor("levelPage");
}

TEST_F(ScreenFlow, TheBackKeyOnEveryScreen) {
    openFirstIntro();
    back();
    waitFor("levelPage");
    tap(levelButton(1));
    waitFor("intro");
    tap(buttonShowing("Panel/button/play.png"));
    waitFor("level");
    dismissHints();
    back();
    runner_->stepFrames(30);
    EXPECT_EQ(screen(), "level") << "the back key in a level opens the pause menu";
    tap(buttonShowing("Panel/button/leave.png"));
    tap(buttonShowing("Panel/button/yes.png"));
    runner_->stepFrames(1);
    EXPECT_EQ(screen(), "levelPage") << "at once, without a result page";
    back();
    waitFor("planetMap");
    back();
    waitFor("title");
    hostCalls();
    back();
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"closeApp"}));
}

TEST_F(ScreenFlow, TheResultPageIgnoresTheBackKey) {
    playFirstLevel();
    finishLevel(false);
    back();
    runner_->stepFrames(60);
    EXPECT_EQ(screen(), "result");
}

// The round back button of the planet map, the level page and the intro
// leads where the back key does.
TEST_F(ScreenFlow, TheBackButtonsLeadWhereTheBackKeyDoes) {
    tap(buttonShowing("mainplay.png"));
    waitFor("planetMap");
    tap(buttonShowing("res/planet_0.png"));
    waitFor("levelPage");
    tap(levelButton(1));
    waitFor("intro");
    for (const char* before : {"levelPage", "planetMap", "title"}) {
        SCOPED_TRACE(before);
        tap(buttonShowing("backbutton.png"));
        waitFor(before);
    }
    EXPECT_EQ(buttonShowing("backbutton.png"), nullptr) << "the title has a way out of its own";
}
