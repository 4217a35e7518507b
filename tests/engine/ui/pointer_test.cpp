// The mouse's pointer and wheel: the button under the pointer lights up (the
// top-most only, never one behind a button or a switched-off one), and goes
// out when the pointer leaves or the screen goes; the wheel scrolls a scroll
// view within its ends and turns the pages of a paged view, one a notch.

#include <gtest/gtest.h>

#include "engine/ui/paged_pane.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_pane.h"
#include "engine/ui/tap_menu.h"
#include "tests/engine/ui/ui_fixture.h"

using eng::Vec2;

namespace {

class UiPointer : public UiTest {
protected:
    // Goes straight to the shared input, with nullopt for a pointer outside the window; the result
    // tells whether something lit up.
    bool hover(std::optional<Vec2> at) { return eng::sharedInput().dispatchHover(at); }
    // One notch is sent as 120 units. Negative turns go down or to the next page, and fractions
    // stand for a touchpad's small steps.
    bool wheel(Vec2 at, float notches) { return eng::sharedInput().dispatchWheel(at, notches * 120); }
};

TEST_F(UiPointer, TheButtonUnderThePointerLightsUp) {
    eng::PushButton* below = eng::PushButton::create("green.png");
    // The image is 100 x 60, so this button covers x 250 to 350 and the next one 290 to 390: x 270
    // touches only this one, x 330 touches both.
    below->setPosition(300, 300);
    layer->addChild(below);
    eng::PushButton* above = eng::PushButton::create("green.png");
    above->setPosition(340, 300);  // over the right half of the one below
    layer->addChild(above);
    eng::PushButton* off = eng::PushButton::create("green.png");
    off->setPosition(300, 600);
    off->setEnabled(false);
    layer->addChild(off);
    frames(1);
    // Taken before any hover, as the measure for both the lit colour and the colour after going
    // out.
    const SDL_Color plain = screenAt(270, 300);

    EXPECT_TRUE(hover(Vec2{270, 300}));
    EXPECT_TRUE(below->isHovered());
    EXPECT_FALSE(above->isHovered());
    frames(1);
    const SDL_Color lit = screenAt(270, 300);
    EXPECT_GT(lit.g, plain.g + 40) << "lit up on the screen";

    EXPECT_TRUE(hover(Vec2{330, 300})) << "where both are, the top one";
    EXPECT_TRUE(above->isHovered());
    EXPECT_FALSE(below->isHovered());

    // The pointer comes straight from the upper button, which must go out even though nothing
    // lights up in its place.
    EXPECT_FALSE(hover(Vec2{300, 600})) << "a switched-off button does not light up";
    EXPECT_FALSE(off->isHovered());
    EXPECT_FALSE(above->isHovered());

    // Lit again first, or the check after the pointer leaves would prove nothing.
    hover(Vec2{270, 300});
    EXPECT_FALSE(hover(std::nullopt)) << "the pointer left the window";
    EXPECT_FALSE(below->isHovered());
    frames(1);
    const SDL_Color out = screenAt(270, 300);
    EXPECT_EQ(out.g, plain.g);

    // No hover follows the removal below, so leaving the layer has to put the light out by itself.
    hover(Vec2{270, 300});
    below->removeFromParent();
    EXPECT_FALSE(below->isHovered()) << "a button that leaves the screen goes out";
}

TEST_F(UiPointer, AMenuLightsOnlyTheItemUnderThePointer) {
    eng::TapItem* first = eng::TapItem::create("green.png", "", {});
    eng::TapItem* second = eng::TapItem::create("red.png", "", {});
    first->setPosition(0, 0);
    // Item positions are relative to the menu at (400, 400), which puts this one at (400, 500) in
    // the world.
    second->setPosition(0, 100);
    eng::TapMenu* menu = eng::TapMenu::create({first, second});
    menu->setPosition(400, 400);
    layer->addChild(menu);
    frames(1);
    EXPECT_TRUE(hover(Vec2{400, 500}));
    EXPECT_TRUE(second->isHovered());
    EXPECT_FALSE(first->isHovered());
    EXPECT_TRUE(hover(Vec2{400, 400}));
    EXPECT_TRUE(first->isHovered());
    EXPECT_FALSE(second->isHovered());
    EXPECT_FALSE(hover(Vec2{100, 100}));
    EXPECT_FALSE(first->isHovered());
}

TEST_F(UiPointer, TheWheelScrollsAScrollViewWithinItsEnds) {
    eng::ScrollPane* pane = eng::ScrollPane::create({400, 400}, {400, 1000});
    pane->setPosition(100, 100);
    layer->addChild(pane);
    frames(1);
    // The view opens at its top, so the inner container's y can only grow from here, by at most
    // 1000 - 400 = 600.
    const float top = pane->inner()->position().y;
    EXPECT_FALSE(wheel({700, 700}, -1)) << "outside the view";
    EXPECT_EQ(pane->inner()->position().y, top);
    EXPECT_TRUE(wheel({300, 300}, -1)) << "towards the player: further down";
    EXPECT_FLOAT_EQ(pane->inner()->position().y, top + 120);
    EXPECT_TRUE(wheel({300, 300}, 0.5f));
    EXPECT_FLOAT_EQ(pane->inner()->position().y, top + 60);
    // Twenty notches ask for 2400, four times the 600 there is, so the end has to hold the
    // container back.
    for (int i = 0; i < 20; ++i) wheel({300, 300}, -1);
    EXPECT_FLOAT_EQ(pane->inner()->position().y, top + 600) << "stops at the bottom";
    for (int i = 0; i < 20; ++i) wheel({300, 300}, 1);
    EXPECT_FLOAT_EQ(pane->inner()->position().y, top) << "and at the top";
}

TEST_F(UiPointer, TheWheelTurnsThePagesOneANotch) {
    eng::PagedPane* pane = eng::PagedPane::create({600, 400});
    pane->setPosition(84, 300);
    for (int i = 0; i < 3; ++i) pane->addPage();
    layer->addChild(pane);
    frames(1);
    const Vec2 inside{384, 500};
    EXPECT_FALSE(wheel({20, 20}, -1));
    EXPECT_EQ(pane->currentPage(), 0u);
    // The view takes the wheel even when there is no page to turn to, hence true with the page
    // unchanged.
    EXPECT_TRUE(wheel(inside, 1)) << "back from the first page: it stays";
    EXPECT_EQ(pane->currentPage(), 0u);
    wheel(inside, -1);
    EXPECT_EQ(pane->currentPage(), 1u);
    // A touchpad's small turns add up to one notch.
    wheel(inside, -0.2f);
    wheel(inside, -0.2f);
    EXPECT_EQ(pane->currentPage(), 1u);
    // This third turn brings the sum to -0.6 and the page changes; at -0.4 it had not.
    wheel(inside, -0.2f);
    EXPECT_EQ(pane->currentPage(), 2u);
    wheel(inside, -1);
    EXPECT_EQ(pane->currentPage(), 2u) << "no page after the last";
    // currentPage() changes at once, but the strip needs some frames to slide; the third page
    // rests at 2 x -600.
    frames(20);
    EXPECT_FLOAT_EQ(pane->page(0)->parent()->position().x, -1200) << "the strip snapped to the page";
    wheel(inside, 1);
    EXPECT_EQ(pane->currentPage(), 1u);
}

}  // namespace
