// The level number on the intro and result panels reads apart from the
// panel's "LEVEL" caption for every level, whatever its number of digits.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <functional>

#include "app/level_probe.h"
#include "engine/scene/label.h"
#include "game/screens/level_intro_page.h"
#include "game/screens/panel_caption.h"
#include "game/screens/result_page.h"
#include "tests/game/screens/screen_driver.h"

namespace {

// The right edge of the caption's dark outline on the ribbon, in panel pixels.
int captionRightEdge(const std::string& panelFile) {
    SDL_Surface* raw = IMG_Load(panelFile.c_str());
    if (!raw) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    int right = -1;
    // The ribbon spans x 110..490 and y 16..88; it is pink, the caption's
    // outline dark brown.
    for (int y = 24; y < 80; ++y)
        for (int x = 120; x < 480; ++x) {
            const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            if (p[3] > 128 && p[0] < 130) right = std::max(right, x);
        }
    SDL_FreeSurface(s);
    return right;
}

}  // namespace

class LevelNumberLabel : public ScreenDriver {
protected:
    void SetUp() override {
        ScreenDriver::SetUp();
        launch();
    }
    // The number's left and right edges on the panel of the page now showing.
    std::pair<float, float> numberEdges(eng::Scene* page, int level) {
        eng::sharedStage().replaceScene(page);
        runner_->stepFrames(2);
        eng::Label* number = labelShowing(runningLayer(), std::to_string(level));
        if (!number) return {-1, -1};
        const float half = number->contentSize().width * number->scaleX() / 2;
        return {number->position().x - half, number->position().x + half};
    }
};

TEST_F(LevelNumberLabel, StandsClearOfTheCaptionForOneToThreeDigits) {
    const int caption = captionRightEdge(std::string(QUILLMERE_RESOURCE_DIR) + "/Panel/readybase.png");
    ASSERT_GT(caption, 0) << "the caption is on the ribbon";
    EXPECT_LE(caption, panel_caption::kRight + 1) << "the art ends the caption where the pages expect it";
    const struct {
        const char* page;
        float designedCentre;  // W / 2 + 70 and W / 2 + 65 of a 600-wide panel
        std::function<eng::Scene*(int)> make;
    } pages[] = {
        {"intro", 370, [](int n) { return LevelIntroPage::createScene(n); }},
        {"result", 365,
         [](int n) {
             return ResultPage::createScene({n, 1000, false, 0});
         }},
    };
    for (const auto& p : pages)
        for (int level : {1, 7, 47, 60, 100, 248, 340, 348, 360}) {
            SCOPED_TRACE(std::string(p.page) + " of level " + std::to_string(level));
            const auto [left, right] = numberEdges(p.make(level), level);
            ASSERT_GE(left, 0) << "the number is shown";
            EXPECT_GE(left, float(caption) + 10) << "a clear space after the caption";
            EXPECT_LE(right, 480) << "within the ribbon";
            if (level < 10) {
                EXPECT_FLOAT_EQ((left + right) / 2, p.designedCentre) << "a short number keeps its place";
            }
        }
}
