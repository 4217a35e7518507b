// The screens by keys alone, as a keyboard or controller player goes through
// them: from the title into a level, the pause menu and its question, every
// planet of the map and every tile of every page.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/store/shared_settings.h"
#include "engine/ui/key_focus.h"
#include "engine/ui/paged_pane.h"
#include "engine/ui/touch_reach.h"
#include "game/screens/progress.h"
#include "tests/game/screens/screen_driver.h"

using eng::KeyCode;

// Drives the screens with keys and reads the result from the shared key focus. A first key only
// makes the focus visible, so the tests spend one Enter on that before the keys that press
// something.
class KeyNavigation : public ScreenDriver {
protected:
    void SetUp() override {
        ScreenDriver::SetUp();
        launch();
    }
    void TearDown() override {
        // The focus is shared by all tests, so without the reset a later one could start with it
        // already shown.
        eng::sharedKeyFocus().reset();
        ScreenDriver::TearDown();
    }
    // The frame after the key lets the screen act on it before the test looks.
    void press(KeyCode key) {
        runner_->key(key);
        runner_->stepFrames(1);
    }
    // The screen, once its focus has settled after the change of screens.
    void arriveAt(const std::string& name) {
        waitFor(name);
        runner_->stepFrames(1);
    }
    static eng::Node* focused() { return eng::sharedKeyFocus().focused(); }
    // Climbs the parents, so a node counts as under itself, and a null node is under nothing.
    static bool isUnder(const eng::Node* node, const eng::Node* root) {
        for (; node; node = node->parent())
            if (node == root) return true;
        return false;
    }
    // The whole control must fit: one cut off at an edge counts as off the screen.
    static bool isOnScreen(const eng::Node* node) {
        const eng::Rect r = eng::worldBounds(*node);
        const eng::Size screen = eng::sharedStage().visibleSize();
        return r.minX() >= 0 && r.minY() >= 0 && r.maxX() <= screen.width && r.maxY() <= screen.height;
    }
    eng::Node* named(const std::string& name) {
        return findNode(eng::sharedStage().runningScene(), [&](eng::Node* n) { return n->name() == name; });
    }
};

TEST_F(KeyNavigation, AKeyboardPlayerStartsLevelOneFromTheTitle) {
    EXPECT_FALSE(eng::sharedKeyFocus().isShown()) << "no focus shows before a key";
    press(KeyCode::Enter);
    EXPECT_EQ(focused(), buttonShowing("mainplay.png")) << "the first key only shows the focus";
    EXPECT_EQ(screen(), "title");
    press(KeyCode::Down);
    EXPECT_EQ(focused(), buttonShowing("musicon.png"));
    press(KeyCode::AimRight);
    EXPECT_EQ(focused(), buttonShowing("like.png"));
    press(KeyCode::Up);
    EXPECT_EQ(focused(), buttonShowing("mainplay.png"));

    press(KeyCode::Enter);
    arriveAt("planetMap");
    EXPECT_EQ(focused(), buttonShowing("res/planet_0.png")) << "each screen shows its focus at once";
    press(KeyCode::Space);
    arriveAt("levelPage");
    // levelButton() finds the number, but the focus sits on the tile around it, hence the parent.
    EXPECT_EQ(focused(), levelButton(1)->parent()) << "the newest open level";
    press(KeyCode::Enter);
    arriveAt("intro");
    EXPECT_EQ(focused(), buttonShowing("Panel/button/play.png"));
    press(KeyCode::Enter);
    arriveAt("level");

    // The level keeps its keys: none moves a focus or presses the pause button.
    for (KeyCode key : {KeyCode::Down, KeyCode::Up, KeyCode::Swap, KeyCode::Enter}) press(key);
    // The wait gives a wrongly opened menu time to appear before the test looks for it.
    runner_->stepFrames(30);
    EXPECT_EQ(focused(), nullptr);
    EXPECT_EQ(named("pauseMenu"), nullptr);
}

TEST_F(KeyNavigation, ThePauseMenuAndItsQuestionKeepTheFocus) {
    press(KeyCode::Enter);
    // Each screen starts with its focus on the way forward, so a single Enter per screen leads
    // from the title into level 1.
    for (const char* next : {"planetMap", "levelPage", "intro", "level"}) {
        press(KeyCode::Enter);
        arriveAt(next);
    }
    EXPECT_EQ(hintShown(), "clearTop");
    EXPECT_TRUE(eng::sharedKeyFocus().reachableControls().empty()) << "the card keeps the focus from the level";
    press(KeyCode::Enter);
    EXPECT_EQ(hintShown(), "") << "a key turns the card away";
    press(KeyCode::Pause);
    runner_->stepFrames(2);
    eng::Node* menu = named("pauseMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(focused(), named("resumeButton")) << "the menu shows its focus at once";
    for (eng::Node* control : eng::sharedKeyFocus().reachableControls())
        EXPECT_TRUE(isUnder(control, menu)) << control->name() << " is behind the menu";

    // The keys follow the menu's layout: restart lies to the right of resume, the sound switch
    // below restart, the music switch to its left, and leave at the bottom.
    press(KeyCode::AimRight);
    EXPECT_EQ(focused(), named("restartButton"));
    press(KeyCode::Down);
    EXPECT_EQ(focused(), named("soundSwitch"));
    press(KeyCode::AimLeft);
    EXPECT_EQ(focused(), named("musicSwitch"));
    press(KeyCode::Down);
    EXPECT_EQ(focused(), named("leaveButton"));
    press(KeyCode::Enter);
    EXPECT_TRUE(named("leaveQuestion")->isVisible());
    EXPECT_EQ(focused(), named("leaveNo")) << "the question starts on staying";
    press(KeyCode::AimLeft);
    EXPECT_EQ(focused(), named("leaveYes"));
    // Moves from yes back to no, so Enter declines, the question closes and the focus returns to
    // the menu's choices.
    press(KeyCode::AimRight);
    press(KeyCode::Enter);
    EXPECT_FALSE(named("leaveQuestion")->isVisible());
    ASSERT_NE(focused(), nullptr);
    EXPECT_TRUE(isUnder(focused(), named("choices")));

    press(KeyCode::Pause);
    runner_->stepFrames(2);
    EXPECT_EQ(named("pauseMenu"), nullptr);
    EXPECT_EQ(screen(), "level");
}

TEST_F(KeyNavigation, EveryPlanetAndEveryTileOfEveryPageCanBeReached) {
    // The title is already showing, so the value has to be stored before the map opens. Every
    // level must be open because a locked tile shows no number for levelButton() to find.
    eng::sharedSettings().setInt(progress::kUnlockedKey, progress::kLevelCount);
    press(KeyCode::Enter);
    press(KeyCode::Enter);
    arriveAt("planetMap");
    EXPECT_EQ(focused(), buttonShowing("res/planet_5.png")) << "the newest open planet";
    runner_->stepFrames(30);
    EXPECT_TRUE(isOnScreen(focused())) << "the map scrolled to it";
    // The newest planet is the topmost, so Down walks from planet 4 to planet 0, with 30 frames
    // each time for the map to scroll. Ending on planet 0 matters, as the next Enter opens its
    // levels.
    for (int planet = 4; planet >= 0; --planet) {
        press(KeyCode::Down);
        runner_->stepFrames(30);
        ASSERT_EQ(focused(), buttonShowing("res/planet_" + std::to_string(planet) + ".png"));
        EXPECT_TRUE(isOnScreen(focused())) << "planet " << planet << " scrolled into view";
    }

    press(KeyCode::Enter);
    arriveAt("levelPage");
    auto* pages = static_cast<eng::PagedPane*>(
        findNode(eng::sharedStage().runningScene(), [](eng::Node* n) { return dynamic_cast<eng::PagedPane*>(n); }));
    ASSERT_NE(pages, nullptr);
    // Maps each tile back to its level, since the focus gives only a node.
    std::map<eng::Node*, int> levelOf;
    for (int level = 1; level <= progress::kLevelsPerPlanet; ++level) levelOf[levelButton(level)->parent()] = level;
    std::set<int> reached;
    // There are as many presses as tiles, so reaching every level means that no tile came up twice
    // and none was skipped.
    for (int i = 0; i < progress::kLevelsPerPlanet; ++i) {
        press(KeyCode::Swap);
        runner_->stepFrames(20);
        // This check comes before the lookup because operator[] would quietly add an unknown node
        // as level 0.
        ASSERT_TRUE(levelOf.count(focused()));
        const int level = levelOf[focused()];
        reached.insert(level);
        // A page holds 20 tiles: level 20 gives 19 / 20 = 0, the first page, and level 21 gives 1.
        EXPECT_EQ(pages->currentPage(), size_t((level - 1) / 20)) << "level " << level << "'s page is shown";
        EXPECT_TRUE(isOnScreen(focused())) << "level " << level;
    }
    EXPECT_EQ(reached.size(), size_t(progress::kLevelsPerPlanet));
}
