// The loading bar draws exactly the left part of its image.

#include "engine/ui/progress_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/ui/ui_fixture.h"

using eng::ProgressBar;

class UiProgressBar : public UiTest {
protected:
    static constexpr float kLeft = 184, kWidth = 400, kMidY = 500;

    void SetUp() override {
        UiTest::SetUp();
        // Left half red, right half blue: shows whether the image is cut or squeezed.
        writePng("bar.png", int(kWidth), 20, [](int x, int) {
            return x < int(kWidth) / 2 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 255, 255};
        });
        bar = ProgressBar::create("bar.png");
        bar->setPosition(kLeft + kWidth / 2, kMidY);
        layer->addChild(bar);
    }
    // A screenshot's colour at a fraction of the bar's width.
    static SDL_Color at(const std::string& shot, float fraction) {
        return worldPixel(shot, kLeft + kWidth * fraction, kMidY);
    }

    ProgressBar* bar = nullptr;
};

struct BarCase {
    float percent;
    float litAt;   // a fraction of the width drawn
    float darkAt;  // and one that is not; negative when everything is drawn
};

TEST_F(UiProgressBar, OnlyTheLeftPercentIsDrawn) {
    const BarCase cases[] = {{30, 0.25f, 0.35f}, {60, 0.55f, 0.65f}, {5, 0.02f, 0.08f}, {100, 0.99f, -1}};
    for (const BarCase& c : cases) {
        bar->setPercent(c.percent);
        const std::string shot = snapshot();
        EXPECT_TRUE(isLit(at(shot, c.litAt))) << c.percent << "% at " << c.litAt;
        if (c.darkAt >= 0) {
            EXPECT_FALSE(isLit(at(shot, c.darkAt))) << c.percent << "% at " << c.darkAt;
        }
    }
    bar->setPercent(0);
    EXPECT_FALSE(isLit(at(snapshot(), 0.01f)));
}

TEST_F(UiProgressBar, TheImageIsCutNotSqueezed) {
    bar->setPercent(40);
    const SDL_Color c = at(snapshot(), 0.3f);  // the red half; a squeezed image would put blue there
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.b, 0);
    bar->setPercent(80);
    EXPECT_EQ(at(snapshot(), 0.7f).b, 255);
}

TEST_F(UiProgressBar, PercentStaysWithinItsRange) {
    const std::pair<float, float> cases[] = {
        {150, 100}, {-5, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {42.5f, 42.5f}};
    for (auto [given, kept] : cases) {
        bar->setPercent(given);
        EXPECT_EQ(bar->percent(), kept) << given;
    }
}

TEST_F(UiProgressBar, AMissingImageWarnsAndLeavesAnEmptyBar) {
    ProgressBar* missing = ProgressBar::create("nowhere.png");
    missing->setPercent(100);
    layer->addChild(missing);
    EXPECT_TRUE(warnings.has("nowhere.png"));
    EXPECT_EQ(missing->contentSize(), eng::Size{});
    EXPECT_TRUE(runner().saveScreenshot((root / "shot.png").string()));
}
