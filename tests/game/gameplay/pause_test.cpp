// The pause button and menu of a level: what stands still while it is open,
// and where each of its buttons leads.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/physics_world.h"
#include "engine/stage/stage.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/cannon/bubble_cannon.h"
#include "game/gameplay/level_screen.h"
#include "game/screens/title_page.h"
#include "tests/game/gameplay/level_scenario.h"
#include "tests/game/screens/screen_driver.h"

namespace {

// Eleven cells fill a row of a type 1 level. kDropLevel copies this vector while it is being
// initialised, so this definition has to come first.
const std::vector<int> kTopRow(11, 3);
// A shot of colour 1 at (7, 1) pops three and lets the colour-4 bubble fall.
const std::vector<std::vector<int>> kDropLevel = {kTopRow, {0, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 0, 4}};

// Everything that shows where a node is and how it looks, for the whole tree.
struct NodeLook {
    // Compared by address only, so a node replaced by a lookalike still counts as a change.
    const eng::Node* node;
    float x, y, rotation, scaleX, scaleY;
    int opacity;
    bool visible;
    // Floats are compared exactly, with no tolerance: while paused even the smallest drift is a
    // failure.
    bool operator==(const NodeLook&) const = default;
};

// Lists each parent before its children, in child order, so a node added, removed or reordered
// changes the list as surely as one that moved. Positions are relative to the parent, which is
// enough because the parent has its own entry.
std::vector<NodeLook> lookOf(const eng::Node* root) {
    std::vector<NodeLook> out;
    // A std::function rather than a plain lambda, because the body calls itself by name.
    std::function<void(const eng::Node*)> walk = [&](const eng::Node* n) {
        const eng::Vec2 at = n->position();
        out.push_back({n, at.x, at.y, n->rotation(), n->scaleX(), n->scaleY(), n->opacity(), n->isVisible()});
        for (const eng::Node* child : n->children()) walk(child);
    };
    walk(root);
    return out;
}

class Pause : public LevelScenario {
protected:
    eng::Node* menu() const {
        eng::Scene* scene = eng::sharedStage().runningScene();
        return scene ? scene->childByName("pauseMenu") : nullptr;
    }
    // A named button anywhere under root.
    static eng::Node* find(eng::Node* root, std::string_view name) {
        return findNode(root, [name](eng::Node* n) { return n->name() == name; });
    }
    void tap(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const eng::Vec2 world = node->parent()->toWorldSpace(node->position());
        runner().touchDown(world);
        runner().touchUp(world);
        runner().stepFrames(1);
    }
    void tapMenu(std::string_view name) { tap(find(menu(), name)); }
    void pressKey(eng::KeyCode key) {
        eng::sharedStage().queueKey(key, true);
        eng::sharedStage().queueKey(key, false);
        runner().stepFrames(1);
    }
    // Fires toward a cell and returns at once, the shot still flying.
    void fireAt(int column, int row) {
        eng::Node* grid = level()->board->bubbleLayer;
        const eng::Vec2 world = grid->toWorldSpace(level()->metrics.cellCentre({row, column}));
        runner().touchDown(world);
        runner().touchUp(world);
        runner().stepFrames(1);
    }
    void waitForNewLevel(const LevelScreen* old) {
        for (int i = 0; i < 600 && (level() == old || !level() || eng::sharedStage().isInTransition()); ++i)
            runner().stepFrames(1);
    }
    int moves() const { return level()->board->level->movesLeft; }
};

TEST_F(Pause, ThePauseButtonOrTheBackKeyFreezesTheLevelAtAnyMomentAndResumingPlaysOnAlike) {
    // The same shot played through once, and then paused at every stage of it
    // (the shot in flight, the group popping, the loose bubble falling), by
    // the pause button and by the back key, and resumed by the menu's button
    // and by the back key.
    play(1, 10, kDropLevel, {1, 2, 2});
    fireAt(7, 1);
    settle();
    const std::vector<std::vector<int>> finalGrid = grid();
    const int finalScore = level()->score;

    struct Moment {
        const char* name;
        std::function<bool(LevelScreen*)> reached;
        int thenFrames;
    };
    const Moment moments[] = {
        {"the shot in flight", [](LevelScreen* levelScreen) { return !levelScreen->shotsInFlight.empty(); }, 10},
        {"the group popping", [](LevelScreen* levelScreen) { return !levelScreen->popQueue.empty(); }, 0},
        {"the loose bubble falling",
         [](LevelScreen* levelScreen) { return levelScreen->popQueue.empty() && levelScreen->shotsInFlight.empty(); },
         20},
    };
    for (const auto& [moment, reached, thenFrames] : moments)
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(moment) + (byKey ? ", by the back key" : ", by the buttons"));
            TearDown();
            SetUp();
            play(1, 10, kDropLevel, {1, 2, 2});
            fireAt(7, 1);
            for (int i = 0; i < 600 && !reached(level()); ++i) runner().stepFrames(1);
            ASSERT_TRUE(reached(level()));
            runner().stepFrames(thenFrames);
            if (byKey)
                pressKey(eng::KeyCode::Back);
            else
                tap(level()->childByName("pauseButton"));
            ASSERT_NE(menu(), nullptr);
            ASSERT_TRUE(level()->isPaused());
            EXPECT_TRUE(eng::physicsWorldOf(level())->isPaused());
            const std::vector<NodeLook> before = lookOf(level());
            const std::vector<std::vector<int>> gridBefore = grid();
            const int scoreBefore = level()->score;
            sounds();
            seconds(5);
            EXPECT_TRUE(lookOf(level()) == before) << "something moved, appeared or went while paused";
            EXPECT_EQ(grid(), gridBefore);
            EXPECT_EQ(level()->score, scoreBefore);
            EXPECT_TRUE(sounds().empty());
            EXPECT_EQ(sceneName(), "level");

            if (byKey)
                pressKey(eng::KeyCode::Back);
            else
                tapMenu("resumeButton");
            EXPECT_EQ(menu(), nullptr);
            EXPECT_FALSE(level()->isPaused());
            settle();
            EXPECT_EQ(grid(), finalGrid);
            EXPECT_EQ(level()->score, finalScore);
            EXPECT_EQ(moves(), 9);
        }
}

TEST_F(Pause, NothingCanBeAimedOrShotWhilePaused) {
    play(1, 10, kDropLevel, {1, 2, 2});
    tap(level()->childByName("pauseButton"));
    const std::vector<NodeLook> before = lookOf(level());
    // Aiming points clear of the menu's panel, and the waiting bubble.
    for (eng::Vec2 at : {eng::Vec2{150, 1100}, eng::Vec2{650, 1080}, eng::Vec2{256.5f, 250}}) {
        runner().touchDown(at);
        runner().touchMove(at + eng::Vec2{30, 30});
        runner().touchUp(at);
        runner().stepFrames(1);
    }
    // The aiming and swapping keys move the menu's focus instead (Enter and
    // Space would press its buttons).
    for (eng::KeyCode key : {eng::KeyCode::AimLeft, eng::KeyCode::AimRight, eng::KeyCode::Swap, eng::KeyCode::Down})
        pressKey(key);
    seconds(2);
    EXPECT_EQ(moves(), 10);
    EXPECT_TRUE(level()->shotsInFlight.empty());
    EXPECT_TRUE(lookOf(level()) == before) << "the cannon turned or the aim line showed";
    EXPECT_NE(menu(), nullptr) << "a touch beside the menu's buttons leaves it open";

    tapMenu("resumeButton");
    fireAt(7, 1);
    settle();
    EXPECT_EQ(moves(), 9) << "after resuming the board takes shots again";
}

TEST_F(Pause, ThePauseKeyOpensAndClosesTheMenu) {
    play(1, 10, kDropLevel, {1, 2, 2});
    pressKey(eng::KeyCode::Pause);
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(level()->isPaused());
    pressKey(eng::KeyCode::Pause);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_FALSE(level()->isPaused());
    // From the leave question too.
    pressKey(eng::KeyCode::Pause);
    tapMenu("leaveButton");
    pressKey(eng::KeyCode::Pause);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_FALSE(level()->isPaused());
    EXPECT_EQ(sceneName(), "level");
}

TEST_F(Pause, RestartStartsTheSameLevelAfresh) {
    play(1, 10, kDropLevel, {1, 2, 2});
    const std::vector<std::vector<int>> fresh = grid();
    shootAt(7, 1);
    ASSERT_NE(grid(), fresh);
    ASSERT_EQ(moves(), 9);
    LevelScreen* played = level();
    tap(played->childByName("pauseButton"));
    tapMenu("restartButton");
    waitForNewLevel(played);
    ASSERT_NE(level(), nullptr);
    EXPECT_NE(level(), played);
    EXPECT_EQ(sceneName(), "level");
    EXPECT_FALSE(level()->isPaused());
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(grid(), fresh);
    EXPECT_EQ(moves(), 10);
    EXPECT_EQ(level()->score, 0);
    // And it plays.
    settle();
    shootAt(7, 1);
    EXPECT_EQ(moves(), 9);
}

TEST_F(Pause, LeavingAsksFirstAndNoKeepsTheLevel) {
    play(1, 10, kDropLevel, {1, 2, 2});
    tap(level()->childByName("pauseButton"));
    tapMenu("leaveButton");
    runner().stepFrames(30);
    EXPECT_EQ(sceneName(), "level") << "leave only asks";
    EXPECT_TRUE(find(menu(), "leaveQuestion")->isVisible());
    EXPECT_FALSE(find(menu(), "choices")->isVisible());
    EXPECT_TRUE(level()->isPaused());

    tapMenu("leaveNo");
    runner().stepFrames(30);
    EXPECT_EQ(sceneName(), "level");
    EXPECT_TRUE(find(menu(), "choices")->isVisible());
    EXPECT_TRUE(level()->isPaused());

    tapMenu("leaveButton");
    tapMenu("leaveYes");
    runner().stepFrames(5);
    EXPECT_EQ(sceneName(), "levelPage");
}

// The back key never leaves by itself: it opens the menu, steps out of the
// leave question, and closes the menu; only the question's yes leaves.
TEST_F(Pause, TheBackKeyOpensTheMenuStepsOutOfTheQuestionAndClosesIt) {
    play(1, 10, kDropLevel, {1, 2, 2});
    const std::vector<std::vector<int>> fresh = grid();
    pressKey(eng::KeyCode::Back);
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(level()->isPaused());
    EXPECT_TRUE(find(menu(), "choices")->isVisible());
    pressKey(eng::KeyCode::Back);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_FALSE(level()->isPaused());

    pressKey(eng::KeyCode::Back);
    tapMenu("leaveButton");
    ASSERT_TRUE(find(menu(), "leaveQuestion")->isVisible());
    pressKey(eng::KeyCode::Back);
    ASSERT_NE(menu(), nullptr) << "back from the question returns to the choices";
    EXPECT_TRUE(find(menu(), "choices")->isVisible());
    EXPECT_FALSE(find(menu(), "leaveQuestion")->isVisible());
    EXPECT_TRUE(level()->isPaused());
    pressKey(eng::KeyCode::Back);
    EXPECT_EQ(menu(), nullptr);
    seconds(2);
    EXPECT_EQ(sceneName(), "level");
    EXPECT_EQ(grid(), fresh);
    EXPECT_EQ(moves(), 10);

    pressKey(eng::KeyCode::Back);
    tapMenu("leaveButton");
    tapMenu("leaveYes");
    runner().stepFrames(5);
    EXPECT_EQ(sceneName(), "levelPage");
}

// Where a lost level heads for its result page by itself, the back key asks
// too: the level waits under the menu and goes on when it closes.
TEST_F(Pause, TheBackKeyOpensTheMenuOverTheOutOfMovesPanel) {
    // One move, and a shot that does not reach the top row's target.
    play(1, 1, kDropLevel, {1, 2});
    fireAt(7, 1);
    for (int i = 0; i < 600 && !level()->isOutOfMoves(); ++i) runner().stepFrames(1);
    ASSERT_TRUE(level()->isOutOfMoves());
    pressKey(eng::KeyCode::Back);
    ASSERT_NE(menu(), nullptr);
    seconds(5);
    EXPECT_EQ(sceneName(), "level") << "the lost level waits under the menu";
    pressKey(eng::KeyCode::Back);
    EXPECT_EQ(menu(), nullptr);
    seconds(5);
    EXPECT_EQ(sceneName(), "result");
}

TEST_F(Pause, MusicAndSoundEffectsSwitchEachOnTheirOwn) {
    SoundPlayer& sm = context().sounds;
    play(1, 10, kDropLevel, {1, 2, 2});
    tap(level()->childByName("pauseButton"));
    tapMenu("soundSwitch");
    EXPECT_FALSE(sm.soundOn);
    EXPECT_TRUE(sm.musicOn);
    tapMenu("resumeButton");
    sounds();
    shootAt(7, 1);
    EXPECT_TRUE(sounds().empty()) << "effects are off";

    tap(level()->childByName("pauseButton"));
    tapMenu("musicSwitch");
    EXPECT_FALSE(sm.musicOn);
    EXPECT_FALSE(sm.soundOn);
    tapMenu("soundSwitch");
    EXPECT_TRUE(sm.soundOn);
    EXPECT_FALSE(sm.musicOn) << "turning effects on leaves the music off";
    // The menu shows the switches as they stand when it opens again.
    tapMenu("resumeButton");
    tap(level()->childByName("pauseButton"));
    tapMenu("musicSwitch");
    EXPECT_TRUE(sm.musicOn);
    EXPECT_TRUE(sm.soundOn);
}

}  // namespace

// Once the target is met the level ends won by itself: the back key and the
// pause button open no menu whose leave would throw the win away.
TEST_F(Pause, AWonLevelOpensNoMenuOnItsWayToTheResult) {
    play(2, 6, {kTopRow, {0, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 0, 30}, {}}, {1, 2, 2});
    fireAt(7, 1);
    for (int i = 0; i < 600 && !level()->isWon(); ++i) runner().stepFrames(1);
    ASSERT_TRUE(level()->isWon());
    ASSERT_GT(moves(), 0) << "the bonus throws are still to come";
    pressKey(eng::KeyCode::Back);
    EXPECT_EQ(menu(), nullptr);
    tap(find(level(), "pauseButton"));
    EXPECT_EQ(menu(), nullptr);
    seconds(10);
    EXPECT_EQ(sceneName(), "result");
}
