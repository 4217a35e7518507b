/*
 * Checks where a 768 by 1165 design area lands on screens of other shapes, and that launching the
 * app fills the shared frame. The width always fits, and the area is centred over the height that
 * results.
 */
#include "game/platform/screen_frame.h"

#include <gtest/gtest.h>

#include "engine/backend/headless_runner.h"
#include "game/screens/quillmere_app.h"

namespace {

// The runner and the design resolution come before initialize(), which takes its sizes from the
// stage. The runner ends with this function, so callers read only what the frame has stored.
ScreenFrame frameFor(eng::Size screen) {
    eng::HeadlessRunner runner(screen);
    eng::sharedStage().setDesignResolution({768, 1165});
    ScreenFrame f;
    f.initialize();
    f.setDesignRect({768, 1165});
    return f;
}

}  // namespace

// 800 * 768 / 600 gives 1024 units of height. The design is 141 taller, so 70.5 falls below the
// bottom edge.
TEST(ScreenFrame, ThreeByFourScreen) {
    ScreenFrame f = frameFor({600, 800});
    EXPECT_FLOAT_EQ(f.visibleSize.width, 768);
    EXPECT_FLOAT_EQ(f.visibleSize.height, 1024);
    EXPECT_FLOAT_EQ(f.designRect->origin.x, 0);
    EXPECT_FLOAT_EQ(f.designRect->origin.y, -70.5f);
    EXPECT_EQ(f.topMid, eng::Vec2(384, 1024));
    EXPECT_EQ(f.bottomRight, eng::Vec2(768, 0));
}

TEST(ScreenFrame, NineBySixteenScreen) {
    ScreenFrame f = frameFor({720, 1280});
    const float h = 768.0f * 16 / 9;
    EXPECT_NEAR(f.visibleSize.height, h, 1e-3);
    EXPECT_NEAR(f.designRect->origin.y, (h - 1165) / 2, 1e-3);
    EXPECT_NEAR(f.designRect->origin.y, 100.17f, 0.01);
}

TEST(QuillmereApp, StartUpFillsTheFrameAndShowsTheLoadingScreen) {
    eng::HeadlessRunner runner({600, 800});
    QuillmereApp app;
    runner.launch(app);
    EXPECT_TRUE(eng::sharedStage().hasView());
    EXPECT_NEAR(eng::sharedStage().frameInterval(), 1.0 / 60, 1e-12);
    EXPECT_FLOAT_EQ(visibleFrame.designRect->origin.y, -70.5f);
    ASSERT_NE(eng::sharedStage().runningScene(), nullptr);
    app.enteredBackground();
    EXPECT_FALSE(eng::sharedStage().isLoopRunning());
    app.enteredForeground();
    EXPECT_TRUE(eng::sharedStage().isLoopRunning());
}
