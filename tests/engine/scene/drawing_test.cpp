// A small scene drawn offscreen: the pixels show draw order, global z-order,
// inherited opacity and colour, a colour layer's own fill, tint, additive
// blending, flips and clipping.

#include <gtest/gtest.h>

#include "engine/action/actions.h"
#include "engine/scene/color_layer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/media_fixture.h"

using eng::Sprite;

// Builds small scenes from generated pictures, draws them offscreen and compares single pixels, or
// the number of draw calls, with values worked out by hand. Squares are a white picture tinted by
// the node's colour, so one file serves for any colour. Reading a pixel takes a new screenshot, so
// a test can change a node and look again without stepping a frame; only running actions need one.
class DrawingTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        writeSolidPng("white.png", 100, 100, {255, 255, 255, 255});
        // Left half red, right half blue: shows flips.
        writePng("halves.png", 100, 100, [](int x, int) {
            return x < 50 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 255, 255};
        });
    }
    Sprite* square(eng::Color3 color, float x, float y) {
        Sprite* s = Sprite::fromFile("white.png");
        s->setColor(color);
        s->setPosition(x, y);
        return s;
    }
    // Pixel at world (x, y): the screen is 768 x 1365, one pixel a unit.
    SDL_Color at(float x, float y) {
        // World y points up and image rows count down from the top, so y 300 is read from row 1365
        // - 1 - 300 = 1064.
        const std::string shot = (root / "shot.png").string();
        EXPECT_TRUE(runner().saveScreenshot(shot));
        return pixelAt(shot, int(x), 1365 - 1 - int(y));
    }
    // Allows 2 levels per channel for rounding in blending, and leaves alpha unchecked.
    static void expectColor(SDL_Color c, int r, int g, int b, const char* what) {
        EXPECT_NEAR(c.r, r, 2) << what;
        EXPECT_NEAR(c.g, g, 2) << what;
        EXPECT_NEAR(c.b, b, 2) << what;
    }
};

TEST_F(DrawingTest, LaterAndHigherSiblingsDrawOnTop) {
    layer->addChild(square({255, 0, 0}, 300, 300), 2);
    layer->addChild(square({0, 255, 0}, 340, 300), 1);
    layer->addChild(square({0, 0, 255}, 380, 300), 2);
    // Red spans x 250 to 350 and green 290 to 390, so both cover 320; red wins although green was
    // added after it.
    expectColor(at(320, 300), 255, 0, 0, "red over green (higher z)");
    expectColor(at(360, 300), 0, 0, 255, "blue added after red, same z");
}

TEST_F(DrawingTest, GlobalZOrderBeatsTheTree) {
    Sprite* below = square({255, 0, 0}, 300, 300);
    below->setGlobalZOrder(6);
    layer->addChild(below, -5);
    layer->addChild(square({0, 255, 0}, 300, 300), 10);
    expectColor(at(300, 300), 255, 0, 0, "global z 6 over local z 10");
}

// The child's own white and full opacity are multiplied by the parent's, giving magenta at 128 /
// 255 over black. The parent is set up before the child joins it.
TEST_F(DrawingTest, OpacityAndColourInheritDownTheTree) {
    eng::Node* parent = eng::Node::create();
    parent->setOpacity(128);
    parent->setColor({255, 0, 255});
    layer->addChild(parent);
    Sprite* child = square({255, 255, 255}, 300, 300);
    child->setOpacity(255);
    parent->addChild(child);
    SDL_Color c = at(300, 300);
    expectColor(c, 128, 0, 128, "half of magenta over black");
}

// A shade's fill darkens what lies behind it, not the pictures put on it;
// fading the shade fades them too.
TEST_F(DrawingTest, AColourLayersFillIsItsOwn) {
    layer->addChild(square({0, 0, 255}, 100, 300));
    eng::ColorLayer* shade = eng::ColorLayer::create({0, 0, 0, 150});
    layer->addChild(shade);
    shade->addChild(square({255, 200, 0}, 300, 300));
    // The fill lets through 255 - 150 = 105 of the blue.
    expectColor(at(100, 300), 0, 0, 105, "blue behind the shade, darkened");
    expectColor(at(300, 300), 255, 200, 0, "the picture on the shade, as it is");
    shade->setOpacity(128);
    expectColor(at(300, 300), 128, 100, 0, "the picture fades with its shade");
    // Opacity scales the fill's own alpha instead of replacing it: 150 * 128 / 255 is about 75,
    // and 255 - 75 = 180.
    expectColor(at(100, 300), 0, 0, 180, "the fill fades too");
}

TEST_F(DrawingTest, TintAndAdditiveBlending) {
    layer->addChild(eng::ColorLayer::create({0, 0, 100, 255}));
    Sprite* s = square({255, 255, 255}, 300, 300);
    s->runAction(eng::actions::tintTo(0, {100, 50, 0}));
    s->setBlendMode(eng::BlendMode::Additive);
    layer->addChild(s);
    // The tint takes no time but is an action, so a frame must run to apply it.
    frames(1);
    expectColor(at(300, 300), 100, 50, 100, "tinted colour added to the blue backdrop");
    expectColor(at(100, 100), 0, 0, 100, "backdrop");
}

TEST_F(DrawingTest, FlippedSpritesMirror) {
    Sprite* s = Sprite::fromFile("halves.png");
    s->setPosition(300, 300);
    layer->addChild(s);
    // The square spans 250 to 350 and its halves meet at 300, so 270 shows the left one.
    expectColor(at(270, 300), 255, 0, 0, "left half red");
    s->setFlippedX(true);
    expectColor(at(270, 300), 0, 0, 255, "flipped: left half blue");
}

TEST_F(DrawingTest, ClippingNodesCutTheirChildren) {
    eng::Node* view = eng::Node::create();
    view->setContentSize({100, 100});
    view->setPosition(250, 250);
    view->setClipsChildren(true);
    layer->addChild(view);
    Sprite* big = square({255, 255, 255}, 50, 50);
    // Three times 100 wide around x 300, the square reaches from 150 to 450 and would cover the
    // pixel at 200 if it were not clipped.
    big->setScale(3);
    view->addChild(big);
    expectColor(at(300, 300), 255, 255, 255, "inside");
    expectColor(at(200, 300), 0, 0, 0, "outside the view is cut");
}

TEST_F(DrawingTest, OneTextureDrawsInOneCall) {
    for (int i = 0; i < 50; ++i) layer->addChild(square({255, 255, 255}, float(10 * i), 500));
    ASSERT_TRUE(runner().saveScreenshot((root / "batch.png").string()));
    EXPECT_EQ(runner().lastDrawCalls(), 1);
    layer->addChild(eng::ColorLayer::create({0, 0, 0, 50}));
    layer->addChild(square({255, 255, 255}, 0, 0));
    ASSERT_TRUE(runner().saveScreenshot((root / "batch.png").string()));
    // The squares, the fill and the last square: that one lies above the translucent fill, so it
    // cannot join the first batch despite sharing its texture.
    EXPECT_EQ(runner().lastDrawCalls(), 3);
}
