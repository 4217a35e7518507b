// What holds the end of a level: the effects a last shot sets off, counted
// while they play, and the out-of-moves panel, which takes no more aim.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/label.h"
#include "engine/stage/stage.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/cannon/aim_line.h"
#include "game/cannon/bubble_cannon.h"
#include "game/gameplay/level_screen.h"
#include "tests/game/gameplay/level_scenario.h"

namespace {

const std::vector<int> kTopRow(11, 3);  // a full row of colour 3 holds the grid up

// Bubbles still shown on the grid whose cells are empty: bursting.
int burstsShown(const LevelScreen& levelScreen) {
    const auto& matrix = levelScreen.board->level->bubbleMatrix;
    int n = 0;
    for (const eng::Node* child : levelScreen.board->bubbleLayer->children()) {
        const auto* b = dynamic_cast<const Bubble*>(child);
        if (!b) continue;
        const bool inGrid = std::any_of(matrix.begin(), matrix.end(), [b](const std::vector<Bubble*>& row) {
            return std::find(row.begin(), row.end(), b) != row.end();
        });
        n += inGrid ? 0 : 1;
    }
    return n;
}

int popupsShown(const LevelScreen& levelScreen) {
    const auto& children = levelScreen.board->bubbleLayer->children();
    return int(std::count_if(children.begin(), children.end(),
                             [](const eng::Node* n) { return dynamic_cast<const eng::Label*>(n) != nullptr; }));
}

size_t visibleDots(const LevelScreen& levelScreen) {
    size_t n = 0;
    for (const eng::Sprite* dot : levelScreen.aimLine.dots)
        if (dot->opacity() > 0) ++n;
    return n;
}

}  // namespace

class LevelEnd : public LevelScenario {
protected:
    // Touches toward a cell's centre and lets one frame run: the board goes on moving.
    void fireAt(int column, int row) {
        const eng::Vec2 world = level()->board->bubbleLayer->toWorldSpace(level()->metrics.cellCentre({row, column}));
        runner().touchDown(world);
        runner().touchUp(world);
        runner().stepFrames(1);
    }
    void holdKey(eng::KeyCode key, long frames) {
        eng::sharedStage().queueKey(key, true);
        runner().stepFrames(frames);
        eng::sharedStage().queueKey(key, false);
        runner().stepFrames(1);
    }
};

TEST_F(LevelEnd, TheLastShotsPopsAndScoresHoldTheLossUntilTheyHaveFinished) {
    play(1, 1, {kTopRow, {0, 0, 0, 0, 1, 1}}, {1, 2, 2});
    LevelScreen* levelScreen = level();
    fireAt(6, 1);
    ASSERT_EQ(levelScreen->board->level->movesLeft, 0);

    // The end check runs every frame here, not every 1.5 s as in play, so
    // that it meets every moment of the group's bursts and score popups.
    int lastBusyFrame = -1, outOfMovesFrame = -1, mostBursts = 0, mostPopups = 0;
    for (int frame = 0; frame < 10 * 60 && outOfMovesFrame < 0; ++frame) {
        const int bursts = burstsShown(*levelScreen), popups = popupsShown(*levelScreen);
        EXPECT_EQ(levelScreen->runningEffects.count(RunningEffect::Burst), bursts) << "frame " << frame;
        EXPECT_EQ(levelScreen->runningEffects.count(RunningEffect::ScorePopup), popups) << "frame " << frame;
        mostBursts = std::max(mostBursts, bursts);
        mostPopups = std::max(mostPopups, popups);
        if (bursts > 0 || popups > 0 || !levelScreen->popQueue.empty() || !levelScreen->shotsInFlight.empty())
            lastBusyFrame = frame;
        levelScreen->checkLevelEnd();
        if (levelScreen->isOutOfMoves()) outOfMovesFrame = frame;
        runner().stepFrames(1);
    }
    EXPECT_EQ(mostBursts, 3) << "the group of three bursts at once";
    EXPECT_EQ(mostPopups, 3) << "and shows its three scores";
    ASSERT_GE(outOfMovesFrame, 0) << "the level is lost in the end";
    EXPECT_EQ(outOfMovesFrame, lastBusyFrame + 1) << "at the first check after the last score has gone";
    EXPECT_FALSE(levelScreen->runningEffects.isAnyRunning());
    EXPECT_EQ(levelScreen->score, 60);
}

TEST_F(LevelEnd, OnceOutOfMovesTouchesAndKeysAimNoMore) {
    // No moves at all: the level is lost at its first end check, and the
    // touches, which no shot has stopped, still reach it.
    play(1, 0, {kTopRow, {1, 1}}, {1, 2, 4});
    LevelScreen* levelScreen = level();
    ASSERT_FALSE(levelScreen->isOutOfMoves());
    const float upright = levelScreen->cannon->rotation();
    holdKey(eng::KeyCode::AimRight, 10);
    EXPECT_GT(levelScreen->cannon->rotation(), upright) << "before the panel a key turns the cannon";
    const eng::Vec2 left = levelScreen->toWorldSpace({200, 900}), right = levelScreen->toWorldSpace({600, 900});
    runner().touchDown(left);
    runner().stepFrames(1);
    EXPECT_LT(levelScreen->cannon->rotation(), 0) << "and so does a touch, to the left";
    EXPECT_GT(visibleDots(*levelScreen), 0u) << "with the aim line";
    runner().touchUp(left);
    runner().stepFrames(1);
    ASSERT_EQ(visibleDots(*levelScreen), 0u) << "let go, the line hides";

    for (int i = 0; i < 3 * 60 && !levelScreen->isOutOfMoves(); ++i) runner().stepFrames(1);
    ASSERT_TRUE(levelScreen->isOutOfMoves());
    ASSERT_EQ(sceneName(), "level") << "the panel shows before the result page";
    const float rotation = levelScreen->cannon->rotation();
    runner().touchDown(right);
    runner().stepFrames(1);
    EXPECT_FLOAT_EQ(levelScreen->cannon->rotation(), rotation) << "a touch turns nothing";
    EXPECT_EQ(visibleDots(*levelScreen), 0u) << "nor shows the aim line";
    runner().touchUp(right);
    runner().stepFrames(1);
    holdKey(eng::KeyCode::AimRight, 10);
    EXPECT_FLOAT_EQ(levelScreen->cannon->rotation(), rotation) << "nor does a key";
    EXPECT_EQ(visibleDots(*levelScreen), 0u);
}
