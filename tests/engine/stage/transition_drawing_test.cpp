// Scene changes as they look halfway through.

#include <gtest/gtest.h>

#include "engine/scene/color_layer.h"
#include "tests/engine/media_fixture.h"

using eng::TransitionKind;

// Fills the old scene with pure red and the new one with pure green, so the colour channels of a
// screenshot pixel tell which scene covers that spot.
class TransitionDrawingTest : public MediaTest {
protected:
    // Runs a change from red to green to its middle and reads pixels.
    void halfway(TransitionKind kind) {
        layer->addChild(eng::ColorLayer::create({255, 0, 0, 255}));
        eng::Scene* next = eng::Scene::create();
        next->addChild(eng::ColorLayer::create({0, 255, 0, 255}));
        eng::sharedStage().replaceScene(next, {kind, 1.0f});
        frames(31);  // the change starts in frame 1: 30 frames in
        shot = (root / "t.png").string();
        ASSERT_TRUE(runner().saveScreenshot(shot));
    }
    SDL_Color at(int x, int y) { return pixelAt(shot, x, y); }

    std::string shot;
};

TEST_F(TransitionDrawingTest, FadeGoesThroughBlack) {
    halfway(TransitionKind::Fade);
    SDL_Color c = at(384, 600);
    // Red and green are summed, so either scene still showing through at this point breaks the
    // limit.
    EXPECT_LT(c.r + c.g, 20) << "black in the middle of a fade";
}

TEST_F(TransitionDrawingTest, MoveInFromRightCoversHalfTheScreenHalfway) {
    halfway(TransitionKind::MoveInFromRight);
    // The new scene slides in from the right: at half time the left side must still be untouched
    // red.
    EXPECT_EQ(at(100, 600).r, 255);
    EXPECT_EQ(at(700, 600).g, 255);
}

TEST_F(TransitionDrawingTest, MoveInFromBottomRisesFromBelow) {
    halfway(TransitionKind::MoveInFromBottom);
    // Screenshot rows count from the top, so 100 is near the upper edge and 1300 near the lower
    // one.
    EXPECT_EQ(at(384, 100).r, 255) << "top still the old scene";
    EXPECT_EQ(at(384, 1300).g, 255) << "bottom already the new one";
}

TEST_F(TransitionDrawingTest, PageTurnShowsBothPagesWithTheOldOneNarrowing) {
    halfway(TransitionKind::PageTurn);
    SDL_Color left = at(60, 700), right = at(740, 700);
    // The limit is loose because a page need not show at full brightness, while the exact zeros
    // for the other colour rule out a blend of both pages.
    EXPECT_GT(left.r, 60) << "the turning page at the spine";
    EXPECT_EQ(left.g, 0);
    EXPECT_GT(right.g, 60) << "the new page uncovered on the far side";
    EXPECT_EQ(right.r, 0);
}
