// Hint cards as a new player meets them: over a level on the way in from its
// intro, once each, kept in the settings, shown again after a reset; and
// the How to play page, there and back.

#include <gtest/gtest.h>

#include "app/level_probe.h"
#include "engine/stage/stage.h"
#include "engine/store/shared_settings.h"
#include "engine/ui/paged_pane.h"
#include "game/board/board_grid.h"
#include "game/board/bubble_kind.h"
#include "game/board/level.h"
#include "game/gameplay/level_screen.h"
#include "game/screens/hint_topics.h"
#include "game/screens/how_to_play_page.h"
#include "game/screens/title_page.h"
#include "tests/game/screens/screen_driver.h"

namespace {

// Keeps the order of the topics, so the tests can compare the order of the cards as well.
std::vector<std::string> idsOf(const std::vector<const HintTopic*>& topics) {
    std::vector<std::string> ids;
    for (const HintTopic* t : topics) ids.emplace_back(t->id);
    return ids;
}

// The topic of the level's type comes first, then the special bubbles in the order of their cells.
// Plain bubbles add nothing, and a kind with variants counts once: Frozen + 3 and Frozen + 5 give
// a single "frozen".
TEST(HintTopics, ALevelsTopicsAreItsTypeAndItsSpecialBubblesOnceEach) {
    struct Case {
        int type;
        std::vector<int> cells;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {1, {1, 2, 3, 9}, {"clearTop"}},
        {2, {kind::BunnyCage, 1}, {"freeBunny"}},
        {1, {kind::Stone, kind::Stone, kind::Bomb}, {"clearTop", "stone", "bomb"}},
        {1, {kind::CrackedWood, kind::Frozen + 3, kind::Frozen + 5}, {"clearTop", "wood", "frozen"}},
        {1, {kind::Reaper, kind::Placeholder}, {"reaper"}},  // such a level counts freed reapers
        {3, {kind::Anchor, 2}, {"turningBoard"}},            // the anchor is its pivot
        {2, {kind::Anchor, kind::Spelled + 1}, {"freeBunny", "anchor", "spelled"}},
    };
    for (const Case& c : cases) {
        LevelFile file;
        file.type = c.type;
        file.cells = c.cells;
        // The message reads the first cell, so a case needs at least one.
        EXPECT_EQ(idsOf(topicsOf(file)), c.ids) << "type " << c.type << ", first cell " << c.cells.front();
    }
}

// Plays with chosen hints already marked as seen. The settings are written before launch(), so the
// run begins with them.
class HintCards : public ScreenDriver {
protected:
    // Levels 1 to 3 open; seenKeys recorded as seen.
    void launchWithLevelsOpen(const std::vector<std::string>& seenKeys) {
        eng::openSharedSettings(data.string());
        eng::sharedSettings().setInt("unlockedLevels", 3);
        for (const std::string& key : seenKeys) eng::sharedSettings().setInt(key, 1);
        launch();
    }
    void startFromIntro(int level) {
        // After leaveLevel() the level page is already showing, so the way through the title and
        // the map is walked only after a launch. The level asked for must be open, or there is no
        // number to tap.
        if (screen() == "title") {
            tap(buttonShowing("mainplay.png"));
            waitFor("planetMap");
            tap(buttonShowing("res/planet_0.png"));
        }
        waitFor("levelPage");
        tap(levelButton(level));
        waitFor("intro");
        tap(buttonShowing("Panel/button/play.png"));
        waitFor("level");
    }
    void leaveLevel() {
        runningLevel()->leave();
        waitFor("levelPage");
    }
};

// With "clearTop" marked as seen, the stone card is the only one left for level 3.
TEST_F(HintCards, TheStoneCardHoldsLevelThreeUntilTappedAwayAndShowsOnceUntilReset) {
    launchWithLevelsOpen({"hintSeen.clearTop"});
    startFromIntro(3);
    EXPECT_EQ(hintShown(), "stone");
    // This pointer is good for the first visit only; the second visit asks runningLevel() again.
    LevelScreen* level = runningLevel();
    EXPECT_TRUE(level->isPaused());
    runner_->stepFrames(120);
    EXPECT_EQ(hintShown(), "stone") << "the card waits for the player";
    EXPECT_EQ(level->board->level->movesLeft, 30);

    EXPECT_EQ(dismissHints(), 1);
    EXPECT_FALSE(level->isPaused());
    EXPECT_EQ(eng::sharedSettings().getInt("hintSeen.stone", 0), 1);
    runner_->stepFrames(60);
    // The aim point is given in the level's own coordinates, while the runner takes touches in
    // world coordinates.
    const eng::Vec2 aim = level->toWorldSpace({300, 600});
    runner_->touchDown(aim);
    runner_->touchUp(aim);
    runner_->stepFrames(1);
    // The shot gets at most 600 frames to settle, so a board that never rests fails the test
    // instead of hanging it.
    for (int i = 0; i < 600 && !boardIsIdle(); ++i) runner_->stepFrames(1);
    EXPECT_EQ(level->board->level->movesLeft, 29) << "once dismissed, the level plays";

    leaveLevel();
    startFromIntro(3);
    EXPECT_EQ(hintShown(), "") << "a second visit shows none";
    EXPECT_FALSE(runningLevel()->isPaused());

    // The reset also clears the mark set at the start of the test, so the first card is now
    // "clearTop" and not "stone".
    resetHints(eng::sharedSettings());
    launch();  // a later run reads the reset from the file
    startFromIntro(3);
    EXPECT_EQ(hintShown(), "clearTop") << "every card shows again";
}

// Nothing is marked as seen, so level 3 queues its goal and then its stone. Each card is recorded
// under its own key, and the level stays paused until the last one is gone.
TEST_F(HintCards, ALevelWithTwoNewThingsShowsACardForEachAndAKeyDismissesToo) {
    launchWithLevelsOpen({});
    startFromIntro(3);
    EXPECT_EQ(hintShown(), "clearTop");
    back();
    EXPECT_EQ(hintShown(), "stone") << "the back key only turns the card";
    EXPECT_EQ(screen(), "level");
    back();
    EXPECT_EQ(hintShown(), "");
    EXPECT_FALSE(runningLevel()->isPaused());
    EXPECT_EQ(eng::sharedSettings().getInt("hintSeen.clearTop", 0), 1);
    EXPECT_EQ(eng::sharedSettings().getInt("hintSeen.stone", 0), 1);
}

TEST_F(HintCards, HowToPlayOpensWithItsPagesAndTheButtonAndTheBackKeyReturn) {
    launch();
    GameContext& game = context();
    // The page is given a function that builds the scene to return to. The function holds the
    // context by reference, so the context must outlive the page. The test opens the page twice,
    // once for each way back.
    const auto open = [&] {
        eng::sharedStage().replaceScene(
            HowToPlayPage::createScene(game, [&game] { return TitlePage::createScene(game); }));
        waitFor("howToPlay");
    };
    open();
    // Leaving replaces this page, so the pointer is not used after back().
    auto* page = dynamic_cast<HowToPlayPage*>(runningLayer());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pages()->pageCount(), 3u);
    EXPECT_NE(labelShowing(page, "Stars"), nullptr);
    runner_->key(eng::KeyCode::AimRight);
    runner_->stepFrames(30);
    EXPECT_EQ(page->pages()->currentPage(), 1u) << "the right key turns on";
    runner_->key(eng::KeyCode::AimLeft);
    runner_->stepFrames(30);
    EXPECT_EQ(page->pages()->currentPage(), 0u);
    back();
    waitFor("title");
    open();
    tap(buttonShowing("backbutton.png"));
    waitFor("title");
}

}  // namespace
