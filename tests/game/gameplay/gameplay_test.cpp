// Levels played shot by shot: what the board, the score, the target and the
// sounds show afterwards.

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "app/level_probe.h"
#include "engine/media/sprite_frame.h"
#include "engine/store/shared_settings.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/cannon/bubble_cannon.h"
#include "game/gameplay/level_screen.h"
#include "game/screens/planet_page.h"
#include "game/screens/result_page.h"
#include "tests/game/gameplay/level_scenario.h"

namespace {

const std::vector<int> kTopRow(11, 3);  // a full row of colour 3 holds the grid up

bool contains(const std::vector<Sound>& heard, Sound sound) {
    return std::find(heard.begin(), heard.end(), sound) != heard.end();
}

}  // namespace

using Gameplay = LevelScenario;

// at() takes the column first, then the row. A 0 in a row list is an empty cell, which at()
// reports as -1. The colour-1 shot lands beside columns 4 and 5 of row 1 and makes a group of
// three: 3 x 20 = 60 points, and the moves go from 10 to 9.
TEST_F(Gameplay, ThreeOfAColourPopTwoDoNot) {
    play(1, 10, {kTopRow, {0, 0, 0, 0, 1, 1}}, {1, 2, 2});
    shootAt(6, 1);
    EXPECT_EQ(at(4, 1), -1);
    EXPECT_EQ(at(5, 1), -1);
    EXPECT_EQ(at(6, 1), -1);
    EXPECT_EQ(level()->score, 60) << "20 a bubble";
    EXPECT_EQ(level()->board->level->movesLeft, 9);
    const std::vector<Sound> heard = sounds();
    EXPECT_TRUE(contains(heard, Sound::Shoot)) << "the shot";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), Sound::BubblePop), 3) << "three pops";
}

// Whatever picture a kind code gives is a frame loaded for the level; the
// kinds a level may hold all give one (tests/levels/kind_vocabulary_test.cpp).
TEST_F(Gameplay, EveryPictureABubbleKindShowsIsLoaded) {
    // A level has to be running first, since the lookups below ask for the frames it loaded.
    play(1, 10, {kTopRow}, {1});
    std::set<std::string> colours;
    // The walk runs from 0 up to, but not including, Placeholder, so variants such as 41 and 51
    // are checked as well as the plain kinds.
    for (int code = 0; code < kind::Placeholder; ++code) {
        Bubble* b = Bubble::create();
        b->setCellAndKind(0, 0, code);
        // The category is read back from the bubble, so setCellAndKind has to run first. The
        // remainder gives the kind within that category.
        const std::string image = Bubble::frameName(code % kind::kPerCategory, b->category);
        // A code with no picture gives an empty name and is passed over, as there is no frame to
        // look up.
        if (image.empty()) continue;
        EXPECT_NE(eng::sharedSpriteFrames().frame(image), nullptr) << code << ": " << image;
        if (b->category == category::Colour) colours.insert(image);
    }
    // The set drops duplicates, so two colours that shared one picture would leave it smaller than
    // kColourCount.
    EXPECT_EQ(colours.size(), size_t(kind::kColourCount)) << "each colour has a picture of its own";
}

// The shot joins one bubble of its colour, a group of two, which is below the three needed to pop.
// Both stay and nothing is scored.
TEST_F(Gameplay, TwoOfAColourStay) {
    play(1, 10, {kTopRow, {0, 0, 0, 0, 0, 1}}, {1, 2, 2});
    shootAt(6, 1);
    EXPECT_EQ(at(5, 1), 1);
    EXPECT_EQ(at(6, 1), 1) << "the shot sits where it landed";
    EXPECT_EQ(level()->score, 0);
}

TEST_F(Gameplay, WhatHungOnlyFromThePoppedGroupFallsAndScoresInAPortal) {
    // Odd rows sit half a cell to the right, so the bubble at (6, 2) touches (5, 1) and (6, 1)
    // above it. Both pop with the shot, which leaves it hanging from nothing.
    play(1, 10, {kTopRow, {0, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 0, 4}}, {1, 2, 2});
    shootAt(7, 1);
    EXPECT_EQ(at(6, 2), -1) << "the colour-4 bubble lost its hold";
    // The bound is a minimum because the portal the bubble drops into may be worth more than 100.
    // The three pops alone give 60.
    EXPECT_GE(level()->score, 60 + 100) << "three pops, and a portal worth at least 100";
    EXPECT_TRUE(contains(sounds(), Sound::Portal)) << "the portal";
}

TEST_F(Gameplay, FrozenMembersOfAGroupThawInsteadOfPopping) {
    // Kind 51 is a frozen colour 1. It counts toward the group of three but only loses its ice, so
    // just two bubbles score: 2 x 20 = 40.
    play(1, 10, {kTopRow, {0, 0, 0, 0, 51, 1}}, {1, 2, 2});
    shootAt(6, 1);
    EXPECT_EQ(at(4, 1), 1) << "thawed to its colour";
    EXPECT_EQ(at(5, 1), -1);
    EXPECT_EQ(at(6, 1), -1);
    EXPECT_EQ(level()->score, 40);
}

TEST_F(Gameplay, WoodCracksOnTheFirstTouchAndBreaksOnTheSecond) {
    // The shots differ in colour from each other and from the top row, so no group can form and
    // only the touches act on the wood: first from the right at (6, 1), then from the left at (4,
    // 1).
    play(1, 10, {kTopRow, {0, 0, 0, 0, 0, 17}}, {2, 4, 6});
    shootAt(6, 1);
    EXPECT_EQ(at(5, 1), kind::CrackedWood);
    shootAt(4, 1);
    EXPECT_EQ(at(5, 1), -1);
}

TEST_F(Gameplay, TopRowEmptyCellsAreAtomsAndFillingOneTakesItBack) {
    std::vector<int> top(11, 3);
    top[9] = top[10] = 0;
    play(1, 10, {top}, {5, 5, 5});
    EXPECT_EQ(level()->targetCount, 2) << "two clear top cells";
    // The list has one slot for each of the 11 columns, not one for each clear cell.
    EXPECT_EQ(level()->board->level->atoms.size(), 11u);
    shootAt(10, 0);
    EXPECT_EQ(at(10, 0), 5);
    EXPECT_EQ(level()->targetCount, 1) << "a filled top cell no longer counts as clear";
}

// The scenario's level is a file standing in for level 3: the result page
// shows the win as level 3's, but the player's stored progress never takes it.
TEST_F(Gameplay, FreeingTheLastBunnyWinsAfterBonusThrowsAndSavesNothingForAFileLevel) {
    // The last argument makes the level stand in for level 3. That is why the win shows level 4 as
    // unlocked and puts its score at index 2, the scores being counted from 0.
    play(2, 6, {kTopRow, {0, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 0, 30}}, {1, 2, 2}, 3);
    ASSERT_EQ(level()->board->level->target, 1);
    shootAt(7, 1);
    EXPECT_EQ(level()->targetCount, 1);
    EXPECT_TRUE(contains(sounds(), Sound::BunnyRescued)) << "the bunny is rescued";
    // The loop stops as soon as the result page shows. The cap of 2400 steps keeps a level that
    // never ends from hanging the test, and the assertion after it then fails.
    for (int i = 0; i < 40 * 60 && sceneName() != "result"; ++i) runner().stepFrames(1);
    ASSERT_EQ(sceneName(), "result");
    EXPECT_EQ(context().progress.unlockedLevel, 4);
    EXPECT_GT(context().progress.bestScores[2], 0) << "level 3's best score, shown";
    EXPECT_FALSE(std::filesystem::exists(dataDir / "settings.json")) << "the win is saved nowhere";
    auto* page = dynamic_cast<ResultPage*>(runningLayer());
    ASSERT_NE(page, nullptr);
    page->goHome();
    EXPECT_EQ(context().progress.unlockedLevel, 1) << "past the result page the stored progress shows again";
    EXPECT_EQ(context().progress.bestScores[2], 0);
}

TEST_F(Gameplay, AWinOnAScrolledGridLetsTheGridFallAndEnds) {
    // Taller than the screen: the grid starts scrolled up, and scrolls back
    // down as it falls after the win, when the touches are already gone.
    std::vector<std::vector<int>> rows(18, kTopRow);
    // These become rows 18 and 19. The cage at (6, 19) hangs from (6, 18) and (7, 18), and the
    // shot itself fills the second, so popping the group frees the cage.
    rows.push_back({0, 0, 0, 0, 0, 1, 1});
    rows.push_back({0, 0, 0, 0, 0, 0, 30});
    play(2, 6, rows, {1, 2, 2}, 3);
    ASSERT_GT(level()->metrics.rowOffset, 0);
    shootAt(7, 18);
    EXPECT_EQ(level()->targetCount, 1);
    for (int i = 0; i < 40 * 60 && sceneName() != "result"; ++i) runner().stepFrames(1);
    EXPECT_EQ(sceneName(), "result");
}

TEST_F(Gameplay, RunningOutOfMovesLosesAndWritesNothing) {
    // The only move goes to a shot that lands at (2, 1), far from the cage at column 10, so the
    // moves run out with the target unmet.
    play(2, 1, {kTopRow, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30}}, {1, 2, 2}, 5);
    shootAt(2, 1);
    EXPECT_EQ(level()->board->level->movesLeft, 0);
    for (int i = 0; i < 10 * 60 && sceneName() != "result"; ++i) runner().stepFrames(1);
    ASSERT_EQ(sceneName(), "result");
    EXPECT_FALSE(std::filesystem::exists(dataDir / "settings.json")) << "a loss writes nothing";
}

// A level file may give any count of moves: none or fewer is a level lost at
// once, never shots for ever nor a count run below the smallest int.
TEST_F(Gameplay, ALevelWithoutMovesTakesNoShotAndIsLost) {
    // The smallest int is the hardest case: taking one move from it would overflow. The level
    // shows 0 moves instead.
    play(1, std::numeric_limits<int>::min(), {kTopRow, {1, 1}}, {1, 2, 2});
    LevelScreen* levelScreen = level();
    EXPECT_EQ(levelScreen->board->level->movesLeft, 0);
    const eng::Vec2 aim = levelScreen->toWorldSpace({384, 900});
    runner().touchDown(aim);
    runner().touchUp(aim);
    runner().stepFrames(1);
    EXPECT_TRUE(levelScreen->shotsInFlight.empty()) << "no shot flies";
    EXPECT_EQ(levelScreen->board->level->movesLeft, 0);
    for (int i = 0; i < 10 * 60 && sceneName() != "result"; ++i) runner().stepFrames(1);
    EXPECT_EQ(sceneName(), "result");
}

TEST_F(Gameplay, TappingTheWaitingBubbleSwapsWithoutAMove) {
    play(1, 10, {kTopRow}, {1, 2, 4});
    LevelScreen* levelScreen = level();
    // The reference follows the live cannon, so the checks after the tap see the swapped magazine.
    // The front bubble is the one loaded, the back one is waiting.
    const BubbleCannon& cannon = *levelScreen->cannon;
    ASSERT_EQ(cannon.magazine.size(), 2u);
    EXPECT_EQ(cannon.magazine.front()->kind, 1);
    shootToward(cannon.magazine.back()->position());
    EXPECT_EQ(cannon.magazine.front()->kind, 2);
    EXPECT_EQ(cannon.magazine.back()->kind, 1);
    EXPECT_EQ(levelScreen->board->level->movesLeft, 10);
    EXPECT_TRUE(contains(sounds(), Sound::Exchange));
}

TEST_F(Gameplay, StarsComeOneAtATimeAboveEachThreshold) {
    play(1, 10, {kTopRow}, {1, 2});
    LevelScreen* levelScreen = level();
    const int max = levelScreen->board->level->maxScore;
    // The division rounds down, so the score is never above 30 % of the maximum and the first star
    // must not come yet.
    levelScreen->score = max * 30 / 100;
    levelScreen->updateProgressBar();
    EXPECT_EQ(levelScreen->starCount, 0) << "exactly 30 % is not above it";
    // 95 % is above all three thresholds, yet each call gives a single star. It takes this call
    // and the two below to reach three.
    levelScreen->score = max * 95 / 100;
    levelScreen->updateProgressBar();
    EXPECT_EQ(levelScreen->starCount, 1);
    levelScreen->updateProgressBar();
    levelScreen->updateProgressBar();
    EXPECT_EQ(levelScreen->starCount, 3);
    const std::vector<Sound> heard = sounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), Sound::StarEarned), 3) << "a chime for each star";
}

TEST_F(Gameplay, ATallLevelScrollsUpToShowItsBottomRows) {
    // 20 rows on a screen of 17 usable rows: three rows hide above the top.
    std::vector<std::vector<int>> rows(20, std::vector<int>(11, 2));
    // The empty row counts toward the height: 20 + 1 = 21 rows, less 17 usable ones, gives an
    // offset of 4, and at 50 units a row the grid moves up 200.
    rows.push_back({});
    play(1, 10, rows, {1, 4});
    EXPECT_EQ(level()->metrics.rowOffset, 21 - 17);
    EXPECT_FLOAT_EQ(level()->board->bubbleLayer->position().y, 4 * 50.0f) << "scrolled up four rows";
}

TEST_F(Gameplay, FillingTheLastRowAddsAnEmptyOneAndScrollsAFullGrid) {
    std::vector<std::vector<int>> rows(16, std::vector<int>(11, 2));
    rows.push_back({});  // 17 rows: the grid fills the usable rows
    play(1, 10, rows, {5, 5});
    ASSERT_EQ(level()->metrics.rowOffset, 0);
    // Colour 5 matches nothing in the colour-2 grid, so the shot stays in row 16, the last one.
    // The grid then grows from 17 to 18 rows, one more than fits, and scrolls by one row.
    shootAt(5, 16);
    EXPECT_EQ(level()->board->level->bubbleMatrix.size(), 18u) << "a new empty row below";
    EXPECT_EQ(level()->metrics.rowOffset, 1);
    EXPECT_FLOAT_EQ(level()->board->bubbleLayer->position().y, 50.0f);
}

TEST_F(Gameplay, MovesLeftAtAWinAreThrownAsBonusBubbles) {
    play(2, 6, {kTopRow, {0, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 0, 30}, {}}, {1, 2, 2});
    shootAt(7, 1);
    // One of the 6 moves went on the winning shot, so 5 are left to throw. level() is tested on
    // each pass because it gives null once the level is no longer on screen.
    for (int i = 0; i < 20 * 60 && level() && level()->board->level->movesLeft > 0; ++i) runner().stepFrames(1);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->board->level->movesLeft, 0) << "every move left over was thrown";
    EXPECT_EQ(level()->movesLabel->string(), "0");
    const std::vector<Sound> heard = sounds();
    EXPECT_GE(std::count(heard.begin(), heard.end(), Sound::Shoot), 5) << "a shot sound for each throw";
}

TEST_F(Gameplay, ASpelledMemberOfAGroupPopsAsItsColour) {
    // Kind 41 is a spelled colour 1. Unlike a frozen bubble it pops with the group and scores in
    // full: 3 x 20 = 60.
    play(1, 10, {kTopRow, {0, 0, 0, 0, 1, 41}}, {1, 2, 2});
    shootAt(6, 1);
    EXPECT_EQ(at(4, 1), -1);
    EXPECT_EQ(at(5, 1), -1) << "the spelled bubble popped with its group";
    EXPECT_EQ(at(6, 1), -1);
    EXPECT_EQ(level()->score, 60);
}

TEST_F(Gameplay, SettleWaitsForAScrollAndTheNextShotCounts) {
    std::vector<std::vector<int>> rows(16, std::vector<int>(11, 2));
    rows.push_back({});  // 17 rows: the grid fills the usable rows
    play(1, 10, rows, {5, 5, 4});
    LevelScreen* levelScreen = level();
    eng::Node* grid = levelScreen->board->bubbleLayer;
    // cellCentre takes the row first, unlike shootAt, so {16, 5} is column 5 of the last row. The
    // point is in the grid's space and is converted to the screen's.
    const eng::Vec2 aim = levelScreen->toNodeSpace(grid->toWorldSpace(level()->metrics.cellCentre({16, 5})));
    // The touch is sent by hand so that the test can stop between the landing and the end of the
    // scroll.
    runner().touchDown(levelScreen->toWorldSpace(aim));
    runner().touchUp(levelScreen->toWorldSpace(aim));
    runner().stepFrames(1);
    ASSERT_FALSE(levelScreen->shotsInFlight.empty());
    for (int i = 0; i < 120 && !levelScreen->shotsInFlight.empty(); ++i) runner().stepFrames(1);
    runner().stepFrames(1);
    // Tag 1 marks the upward scroll and tag 2 the downward one. settle() has to wait for both, or
    // the next shot would be aimed while the grid still moves.
    EXPECT_TRUE(grid->hasActionWithTag(1)) << "the landing scrolls the full grid up";
    settle();
    EXPECT_FALSE(grid->hasActionWithTag(1));
    EXPECT_FLOAT_EQ(grid->position().y, 50.0f);
    shootAt(5, 17);
    // Two shots were taken, 10 - 2 = 8. A shot refused during the scroll would leave 9.
    EXPECT_EQ(levelScreen->board->level->movesLeft, 8) << "the shot after the scroll was taken";

    levelScreen->scrollRows(1, LevelScreen::Scroll::Down, 0.2f);
    EXPECT_TRUE(grid->hasActionWithTag(2)) << "a downward scroll can be found";
    settle();
    EXPECT_FALSE(grid->hasActionWithTag(2));
}
