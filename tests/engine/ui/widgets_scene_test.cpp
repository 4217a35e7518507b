// Every widget on one screen, drawn: a menu of items on a panel, a button, a
// loading bar at 60 %, a scroll view cut to its window and a paged view with
// its dots. With QUILLMERE_SHOTS_DIR set the picture is kept there as
// widgets.png.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/scene/color_layer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/paged_pane.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_pane.h"
#include "engine/ui/tap_menu.h"
#include "tests/engine/ui/ui_fixture.h"

using eng::Vec2;

namespace {

// Fully transparent, so whatever lies behind a widget shows round its shape.
constexpr SDL_Color kClear{0, 0, 0, 0};

// A disc of this colour with a lighter ring, on a clear square.
SDL_Color disc(int x, int y, int size, SDL_Color fill) {
    // The half pixel measures from the pixel's centre. At size 110 the radius is 55: pixel (55,
    // 55) is about 0.7 from the middle and gets the fill, while distances between 50 and 55 make
    // the ring.
    const float r = float(size) / 2, d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r);
    if (d > r) return kClear;
    if (d > r - 5) return {255, 255, 255, 255};
    return fill;
}

// A rectangle with rounded corners of this radius.
SDL_Color rounded(int x, int y, int w, int h, int radius, SDL_Color fill) {
    // Clamping finds the nearest point of the rectangle shrunk by the radius; inside it the
    // distance is zero. For 260 x 80 with radius 24, pixel (0, 0) clamps to (24, 24), 33.9 away,
    // and is clear; pixel (0, 40) is exactly 24 away and filled. The size must be more than twice
    // the radius, or the clamp's bounds would cross.
    const int cx = std::clamp(x, radius, w - 1 - radius), cy = std::clamp(y, radius, h - 1 - radius);
    return std::hypot(float(x - cx), float(y - cy)) <= float(radius) ? fill : kClear;
}

}  // namespace

// Each build method adds one widget to the layer at a fixed place, and the test samples pixels
// worked out from those numbers. Moving or resizing a widget means changing the matching sample
// too.
class UiWidgetsScene : public UiTest {
protected:
    // The base fixture is set up first, and the images are written before any build method loads
    // them by name.
    void SetUp() override {
        UiTest::SetUp();
        writePng("play.png", 110, 110, [](int x, int y) { return disc(x, y, 110, {40, 170, 60, 255}); });
        writePng("music.png", 110, 110, [](int x, int y) { return disc(x, y, 110, {50, 110, 220, 255}); });
        writePng("help.png", 110, 110, [](int x, int y) { return disc(x, y, 110, {220, 150, 30, 255}); });
        writePng("panel.png", 520, 200, [](int x, int y) { return rounded(x, y, 520, 200, 30, {90, 60, 40, 255}); });
        writePng("button.png", 260, 80, [](int x, int y) { return rounded(x, y, 260, 80, 24, {200, 60, 90, 255}); });
        writePng("bar_back.png", 520, 44, [](int x, int y) { return rounded(x, y, 520, 44, 14, {50, 50, 60, 255}); });
        // Yellow to green from left to right.
        writePng("bar.png", 500, 28, [](int x, int) { return SDL_Color{uint8_t(240 - x * 200 / 500), 220, 40, 255}; });
        // Tiles and cards are white so that setColor alone decides the colour they are drawn in.
        writePng("tile.png", 300, 90, [](int x, int y) { return rounded(x, y, 300, 90, 16, {255, 255, 255, 255}); });
        writePng("page.png", 300, 300, [](int x, int y) { return rounded(x, y, 300, 300, 40, {255, 255, 255, 255}); });
    }

    // The menu is a child of the panel, so its items are placed from the panel's lower left
    // corner. The 520 x 200 panel centred at (384, 1200) starts at (124, 1100), which puts the
    // first item's centre at (234, 1200).
    void buildMenu() {
        eng::Sprite* panel = eng::Sprite::fromFile("panel.png");
        panel->setPosition(384, 1200);
        layer->addChild(panel);
        eng::TapMenu* menu = eng::TapMenu::create();
        const char* icons[] = {"play.png", "music.png", "help.png"};
        for (int i = 0; i < 3; ++i) {
            eng::TapItem* item = eng::TapItem::create(icons[i], icons[i], [](eng::TapItem*) {});
            item->setPosition(110 + 150 * float(i), 100);
            menu->addChild(item);
        }
        panel->addChild(menu);
    }
    // The bar is added after its backing, on the same centre, so it covers it; being 20 narrower,
    // it leaves 10 units of backing at each end.
    void buildBar() {
        eng::Sprite* back = eng::Sprite::fromFile("bar_back.png");
        back->setPosition(384, 900);
        layer->addChild(back);
        eng::ProgressBar* bar = eng::ProgressBar::create("bar.png");
        bar->setPosition(384, 900);
        bar->setPercent(60);
        layer->addChild(bar);
    }
    // Coloured tiles down a tall inner container, scrolled part way so that
    // the window cuts the top and bottom tiles.
    void buildScroll() {
        eng::ScrollPane* pane = eng::ScrollPane::create({320, 440}, {320, 1400});
        pane->setAnchor({0.5f, 0.5f});
        pane->setPosition(200, 540);
        // Fourteen tiles 100 apart fill the inner height of 1400, and their height of 90 leaves a
        // gap of 10. The tints stay within a byte: the last tile gets 40 + 156 = 196 red and 190 -
        // 117 = 73 green.
        for (int i = 0; i < 14; ++i) {
            eng::Sprite* tile = eng::Sprite::fromFile("tile.png");
            tile->setPosition(160, 50 + 100 * float(i));
            tile->setColor({uint8_t(40 + 12 * i), uint8_t(190 - 9 * i), 230});
            pane->inner()->addChild(tile);
        }
        // The backdrop goes in first to lie behind the pane. It copies the pane's box, so anchor
        // and position must be set before this.
        layer->addChild(backdrop(pane));
        layer->addChild(pane);
        // The pane must already be on the layer to receive the drag. The finger starts inside the
        // window, which spans y 320..760, and rises 85 units in two moves; it then rests for ten
        // frames, so it is not moving when it lifts.
        runner().touchDown({200, 500});
        frames(1);
        runner().touchMove({200, 540});
        frames(1);
        runner().touchMove({200, 585});
        frames(10);
        runner().touchUp({200, 585});
        frames(1);
    }
    void buildPages() {
        eng::PagedPane* pages = eng::PagedPane::create({320, 440});
        pages->setAnchor({0.5f, 0.5f});
        pages->setPosition(570, 540);
        // The second colour is the green one, and the test looks for it once page 1 is current.
        const eng::Color3 colours[] = {{230, 90, 80}, {90, 200, 120}, {100, 130, 240}};
        for (const eng::Color3& c : colours) {
            eng::Node* page = pages->addPage();
            eng::Sprite* card = eng::Sprite::fromFile("page.png");
            card->setPosition(160, 250);
            card->setColor(c);
            page->addChild(card);
        }
        // Pages count from zero, so this is the second, and it has to exist before it can be
        // chosen. The test runs no frames of its own between this and the screenshot.
        pages->setCurrentPage(1);
        layer->addChild(backdrop(pages));
        layer->addChild(pages);
        dots = pages->dots();
    }

    // A faint rectangle behind a view, showing its window.
    static eng::Node* backdrop(const eng::Node* view) {
        // The colour's alpha of 18 out of 255 only lightens the background a little.
        eng::ColorLayer* back = eng::ColorLayer::create({255, 255, 255, 18});
        const eng::Rect box = view->boundingBox();
        back->setContentSize(box.size);
        back->setPosition(box.origin);
        return back;
    }

    // Null until buildPages has run; the test uses it to find the current page's dot on the
    // screen.
    eng::PageDots* dots = nullptr;
};

TEST_F(UiWidgetsScene, EveryWidgetShows) {
    // An opaque background added first, so the others are drawn over it and uncovered places have
    // a known colour, with blue at 48.
    layer->addChild(eng::ColorLayer::create({20, 24, 48, 255}));
    buildMenu();
    eng::PushButton* button = eng::PushButton::create("button.png");
    button->setPosition(384, 1020);
    layer->addChild(button);
    buildBar();
    buildScroll();
    buildPages();

    const char* dir = std::getenv("QUILLMERE_SHOTS_DIR");
    const std::string shot = dir ? std::string(dir) + "/widgets.png" : (root / "widgets.png").string();
    ASSERT_TRUE(runner().saveScreenshot(shot));
    // 124 is the panel's left edge and 110 the first item's place in it, so this is the disc's
    // centre, where the fill's green is 170.
    const SDL_Color play = worldPixel(shot, 124 + 110, 1200);
    EXPECT_GT(play.g, 150) << "the first menu item";
    EXPECT_EQ(worldPixel(shot, 384, 1020).r, 200) << "the button";
    // The bar spans 134..634: lit up to 60 %, the dark backing beyond.
    EXPECT_GT(worldPixel(shot, 134 + 500 * 0.55f, 900).g, 200);
    // The lit part ends at 134 + 300 = 434. The samples at 409 and 459 lie 25 units to either
    // side, where green is 220 on the bar and 50 on the backing.
    EXPECT_LT(worldPixel(shot, 134 + 500 * 0.65f, 900).g, 100);
    EXPECT_TRUE(isLit(worldPixel(shot, 200, 540))) << "a tile in the scroll view";
    // The window's lower edge is at 540 - 220 = 320. Four units below it the plain background must
    // show, whereas an uncut tile would bring in its blue of 230.
    EXPECT_EQ(worldPixel(shot, 200, 320 - 4).b, 48) << "nothing below the scroll view";
    EXPECT_TRUE(isLit(worldPixel(shot, 200, 320 + 4))) << "the bottom tile, cut by the window";
    // The dot's centre is given in the dots' own space and must be turned into world space before
    // a pixel can be read there.
    const Vec2 current = dots->toWorldSpace(dots->dotCentre(1));
    EXPECT_EQ(worldPixel(shot, current.x, current.y).r, 255) << "the current page's dot";
    EXPECT_GT(worldPixel(shot, 570, 560).g, 150) << "the green second page";
}
