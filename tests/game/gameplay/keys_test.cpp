// Aiming, firing and swapping with keys, played through the stage's key queue
// as the desktop sends them. Layout as in aim_and_cannon_test.cpp: cannon at
// (384, 315), touch line y = 350, play area x 56.5 .. 711.5, so the keys turn
// the aim between the play area's sides on the touch line: atan2(35, 327.5) =
// 6.10 to 173.90 degrees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/stage/stage.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/cannon/bubble_cannon.h"
#include "game/gameplay/level_screen.h"
#include "game/platform/sound_player.h"
#include "tests/game/gameplay/level_scenario.h"

namespace {

using eng::KeyCode;

constexpr eng::Vec2 kCannon{384, 315};
// Two rows, colours 3 on top, a row of colour 1 under the left half.
const std::vector<std::vector<int>> kRows = {std::vector<int>(11, 3), {1, 1, 1, 1, 1, 0, 0, 0, 0, 0}};

size_t visibleDots(const LevelScreen& levelScreen) {
    size_t n = 0;
    for (const eng::Sprite* dot : levelScreen.aimLine.dots)
        if (dot->opacity() > 0) ++n;
    return n;
}

int count(const std::vector<Sound>& heard, Sound sound) { return int(std::count(heard.begin(), heard.end(), sound)); }

}  // namespace

class Keys : public LevelScenario {
protected:
    void press(KeyCode key) { eng::sharedStage().queueKey(key, true); }
    void release(KeyCode key) { eng::sharedStage().queueKey(key, false); }
    // Holds a key for this many frames.
    void hold(KeyCode key, long frames) {
        press(key);
        runner().stepFrames(frames);
        release(key);
        runner().stepFrames(1);
    }
    void tap(KeyCode key) {
        press(key);
        release(key);
        runner().stepFrames(1);
    }
    float aim() const { return 90 - level()->cannon->rotation(); }
};

TEST_F(Keys, HeldKeysTurnTheAimAtASteadyRateWithTheLineShowing) {
    play(1, 10, kRows, {1, 2, 4});
    LevelScreen* levelScreen = level();
    EXPECT_EQ(visibleDots(*levelScreen), 0u);
    hold(KeyCode::AimLeft, 20);
    EXPECT_NEAR(aim(), 90 + 20 * 1.5f, 0.01f) << "90 degrees a second, one frame a 60th";
    EXPECT_NEAR(levelScreen->cannonAngle, aim(), 0.01f);
    EXPECT_GT(visibleDots(*levelScreen), 0u) << "the line shows the aim";
    runner().stepFrames(30);
    EXPECT_NEAR(aim(), 120, 0.01f) << "released: the aim stays";
    EXPECT_GT(visibleDots(*levelScreen), 0u) << "and so does the line";
    hold(KeyCode::AimRight, 40);
    EXPECT_NEAR(aim(), 60, 0.01f);

    // Both ways at once hold still; letting go of one turns the other way.
    press(KeyCode::AimLeft);
    press(KeyCode::AimRight);
    runner().stepFrames(10);
    EXPECT_NEAR(aim(), 60, 0.01f);
    release(KeyCode::AimLeft);
    runner().stepFrames(10);
    EXPECT_NEAR(aim(), 45, 0.01f);
    release(KeyCode::AimRight);
    runner().stepFrames(1);

    // Two keys held the same way (Left and A) keep turning until both are up.
    press(KeyCode::AimLeft);
    press(KeyCode::AimLeft);
    runner().stepFrames(10);
    release(KeyCode::AimLeft);
    runner().stepFrames(10);
    EXPECT_NEAR(aim(), 75, 0.01f);
    release(KeyCode::AimLeft);
    runner().stepFrames(10);
    EXPECT_NEAR(aim(), 75, 0.01f);
    EXPECT_EQ(levelScreen->board->level->movesLeft, 10) << "aiming fires nothing";
}

TEST_F(Keys, TheAimStopsAtThePlayAreaSidesOnTheTouchLine) {
    play(1, 10, kRows, {1, 2, 4});
    const float lowest = std::atan2(35.f, 327.5f) * 57.29578f;
    hold(KeyCode::AimRight, 600);
    EXPECT_NEAR(aim(), lowest, 0.01f);
    hold(KeyCode::AimLeft, 600);
    EXPECT_NEAR(aim(), 180 - lowest, 0.01f);
}

struct FireCase {
    const char* name;
    KeyCode fire;
    KeyCode turn;
    long frames;
    int touchScore;  // 0: it lands; six bubbles of colour 1 pop; an inner portal
};

void PrintTo(const FireCase& c, std::ostream* out) { *out << c.name; }

class KeyFire : public Keys, public ::testing::WithParamInterface<FireCase> {};

TEST_P(KeyFire, AKeyShotLandsAndScoresAsATouchAtTheSameAngle) {
    const FireCase& c = GetParam();
    // The touch first, toward the point the keys will aim at.
    const float angle = 90 + (c.turn == KeyCode::AimLeft ? 1.5f : -1.5f) * float(c.frames);
    const float radians = angle / 57.29578f;
    play(1, 10, kRows, {1, 2, 4});
    sounds();
    // As many frames before the shot as the keys take, for the same random draws.
    runner().stepFrames(c.frames + 1);
    shootToward(kCannon + eng::Vec2{std::cos(radians), std::sin(radians)} * 400);
    const auto touchGrid = grid();
    const int touchScore = level()->score;
    const auto touchSounds = sounds();
    const int touchNext = level()->cannon->magazine.front()->kind;
    ASSERT_EQ(touchScore, c.touchScore) << "the case plays out as its name says";

    // The same level again from the same seed, played with keys.
    TearDown();
    SetUp();
    play(1, 10, kRows, {1, 2, 4});
    LevelScreen* levelScreen = level();
    sounds();
    hold(c.turn, c.frames);
    ASSERT_NEAR(aim(), angle, 0.01f);
    tap(c.fire);
    EXPECT_EQ(levelScreen->board->level->movesLeft, 9);
    EXPECT_EQ(visibleDots(*levelScreen), 0u) << "firing hides the line";
    settle();
    EXPECT_EQ(grid(), touchGrid);
    EXPECT_EQ(levelScreen->score, touchScore);
    EXPECT_EQ(sounds(), touchSounds);
    EXPECT_EQ(levelScreen->cannon->magazine.front()->kind, touchNext);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFire,
    ::testing::Values(FireCase{"SpaceIntoAFreeCell", KeyCode::Space, KeyCode::AimRight, 4, 0},
                      FireCase{"EnterOffTheWallIntoTheMatchingRow", KeyCode::Enter, KeyCode::AimRight, 36, 120},
                      FireCase{"SpaceLeftUnderTheFullRowFallsToAPortal", KeyCode::Space, KeyCode::AimLeft, 12, 300}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Keys, NoKeyShotWhileTheCannonIsBusyOrWithNoMovesLeft) {
    play(1, 2, kRows, {1, 2, 4});
    LevelScreen* levelScreen = level();
    sounds();
    tap(KeyCode::Space);
    tap(KeyCode::Space);  // the shot still flies, the next bubble is on its way
    tap(KeyCode::Enter);
    EXPECT_EQ(levelScreen->board->level->movesLeft, 1);
    settle();
    EXPECT_EQ(count(sounds(), Sound::Shoot), 1);

    tap(KeyCode::Space);
    EXPECT_EQ(levelScreen->board->level->movesLeft, 0);
    settle();
    sounds();
    const auto board = grid();
    tap(KeyCode::Space);
    tap(KeyCode::Swap);
    settle();
    const auto after = sounds();
    EXPECT_EQ(count(after, Sound::Shoot), 0) << "no moves left";
    EXPECT_EQ(count(after, Sound::Exchange), 0);
    EXPECT_EQ(grid(), board);
}

TEST_F(Keys, SwapExchangesTheBubblesAndKeepsTheAim) {
    play(1, 10, kRows, {1, 2, 4});
    LevelScreen* levelScreen = level();
    const BubbleCannon& cannon = *levelScreen->cannon;
    hold(KeyCode::AimLeft, 10);
    sounds();
    tap(KeyCode::Swap);
    tap(KeyCode::Swap);  // the bubbles are still moving: the cannon is busy
    EXPECT_EQ(count(sounds(), Sound::Exchange), 1);
    seconds(1);
    EXPECT_EQ(cannon.magazine.front()->kind, 2);
    EXPECT_EQ(cannon.magazine.back()->kind, 1);
    EXPECT_EQ(levelScreen->board->level->movesLeft, 10) << "nothing fired";
    EXPECT_NEAR(aim(), 105, 0.01f);
    tap(KeyCode::Swap);
    seconds(1);
    EXPECT_EQ(cannon.magazine.front()->kind, 1) << "and back";
}

// The level takes no keys while paused: an aim key let go behind the pause
// menu must not leave the cannon turning once play resumes.
TEST_F(Keys, AnAimKeyLetGoWhilePausedDoesNotTurnOnAfterResuming) {
    play(1, 10, kRows, {1, 2, 4});
    LevelScreen* levelScreen = level();
    press(KeyCode::AimLeft);
    runner().stepFrames(10);
    tap(KeyCode::Pause);
    ASSERT_TRUE(levelScreen->isPaused());
    release(KeyCode::AimLeft);
    runner().stepFrames(5);
    tap(KeyCode::Pause);
    ASSERT_FALSE(levelScreen->isPaused());
    const float resumedAt = aim();
    runner().stepFrames(30);
    EXPECT_NEAR(aim(), resumedAt, 0.01f);
}
