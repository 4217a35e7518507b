// The out-of-moves panel as the player sees it: over the shade that darkens
// the level, its own picture shows as drawn, gold frame and lettering too.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/media/texture.h"
#include "engine/scene/sprite.h"
#include "engine/stage/stage.h"
#include "game/gameplay/level_screen.h"
#include "tests/game/gameplay/level_scenario.h"
#include "tests/game/screens/screen_driver.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface readRgba(const std::string& png) {
    Surface loaded(IMG_Load(png.c_str()), SDL_FreeSurface);
    if (!loaded) return {nullptr, SDL_FreeSurface};
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

SDL_Color pixel(const SDL_Surface& s, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(s.pixels) + y * s.pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

class OutOfMovesPanel : public LevelScenario {};

TEST_F(OutOfMovesPanel, ShowsItsOwnPictureOverTheShade) {
    play(1, 0, {std::vector<int>(11, 3), {1, 1}}, {1, 2, 4});
    LevelScreen* levelScreen = level();
    for (int i = 0; i < 3 * 60 && !levelScreen->isOutOfMoves(); ++i) runner().stepFrames(1);
    ASSERT_TRUE(levelScreen->isOutOfMoves());
    // It slides in after 0.8 s over 0.5 s, and stays a second.
    runner().stepFrames(84);
    ASSERT_EQ(sceneName(), "level");

    auto* panel = static_cast<eng::Sprite*>(findNode(levelScreen, [](eng::Node* n) {
        auto* s = dynamic_cast<eng::Sprite*>(n);
        return s && s->spriteFrame() && s->spriteFrame()->texture()->name() == "Panel/out_of_bubbles.png";
    }));
    ASSERT_NE(panel, nullptr);
    const std::string shotFile = (dataDir / "panel.png").string();
    std::filesystem::create_directories(dataDir);
    ASSERT_TRUE(runner().saveScreenshot(shotFile));
    const Surface shot = readRgba(shotFile);
    const Surface art = readRgba(std::string(QUILLMERE_RESOURCE_DIR) + "/Panel/out_of_bubbles.png");
    ASSERT_TRUE(shot && art);
    ASSERT_EQ(shot->w, 768) << "one screen pixel a design unit";

    // Where the art's top-left pixel lands on the screen (y down).
    const eng::Vec2 corner = panel->toWorldSpace({0, panel->contentSize().height});
    const int left = int(std::floor(corner.x)),
              top = int(std::floor(eng::sharedStage().visibleSize().height - corner.y));
    // Every opaque bright pixel of the art (the gold frame, the lettering)
    // shows as it is: the shade darkens only what lies behind the panel.
    int compared = 0, wrong = 0;
    for (int y = 0; y < art->h; y += 3) {
        for (int x = 0; x < art->w; x += 3) {
            const SDL_Color a = pixel(*art, x, y);
            if (a.a < 255 || a.r + a.g + a.b < 450) continue;
            const SDL_Color s = pixel(*shot, left + x, top + y);
            ++compared;
            if (std::abs(s.r - a.r) > 8 || std::abs(s.g - a.g) > 8 || std::abs(s.b - a.b) > 8) ++wrong;
        }
    }
    EXPECT_GT(compared, 200) << "the art has a bright frame and text";
    EXPECT_LE(wrong, compared / 50) << wrong << " of " << compared << " bright pixels differ";
}
