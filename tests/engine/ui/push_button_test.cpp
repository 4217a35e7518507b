// Buttons: what counts as a click, swallowing, visibility, and swapping the
// image as the music switch does.

#include "engine/ui/push_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/ui_fixture.h"

using eng::PushButton;
using eng::Vec2;

// GoogleTest builds a new fixture for each test, so the click count starts at 0 there. Buttons
// made by the helper share that count.
class UiPushButton : public UiTest {
protected:
    // A 100 x 60 button at (300, 400) on the layer, counting its clicks.
    PushButton* button(eng::Node* parent = nullptr) {
        PushButton* b = PushButton::create("green.png");
        b->setPosition(300, 400);
        b->setOnClick([this](PushButton*) { ++clicks; });
        (parent ? parent : layer)->addChild(b);
        return b;
    }
    int clicks = 0;
};

// One finger's path and the clicks expected from it. With no moves, the touch goes from down to up
// a frame later, even if the two points differ.
struct ButtonPath {
    const char* what;
    Vec2 down;
    std::vector<Vec2> moves;
    Vec2 up;
    int clicks;
};

// The button spans x 250..350 and y 370..430, so (300, 480) and (500, 400) lie off it while (260,
// 400) and (340, 400) are still on it.
TEST_F(UiPushButton, AClickBeginsAndEndsOnTheButton) {
    const ButtonPath paths[] = {
        {"tap", {300, 400}, {}, {300, 400}, 1},
        {"ends outside", {300, 400}, {{300, 480}}, {300, 480}, 0},
        {"ends outside without a move", {300, 400}, {}, {500, 400}, 0},
        {"begins outside", {500, 400}, {{300, 400}}, {300, 400}, 0},
        // Outside a scroll or page view a wandering finger is still a press.
        {"wanders within the button", {260, 400}, {{300, 410}, {340, 400}}, {340, 400}, 1},
    };
    for (const ButtonPath& p : paths) {
        clicks = 0;
        PushButton* b = button();
        runner().touchDown(p.down);
        frames(1);
        for (Vec2 m : p.moves) {
            runner().touchMove(m);
            frames(1);
        }
        // In the row without a move, this is the first the button hears of (500, 400), so the lift
        // point itself has to be checked.
        runner().touchUp(p.up);
        frames(1);
        EXPECT_EQ(clicks, p.clicks) << p.what;
        EXPECT_FALSE(b->isPressed()) << p.what;
        // Without this, the next path would meet two buttons stacked at the same point, both
        // adding to the same count.
        b->removeFromParent();
    }
}

// `behind` is a reference to the fixture's counter, so it stays current. The first tap stops at
// the button; the second reaches both, giving one touch behind but two clicks.
TEST_F(UiPushButton, SwallowingKeepsTheTouchFromListenersBehind) {
    int& behind = countTouchesBehind();
    PushButton* b = button();
    tap({300, 400});
    EXPECT_EQ(behind, 0);
    b->setSwallowsTouches(false);
    tap({300, 400});
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(clicks, 2);
}

// Each of the first three taps has a single obstacle: own visibility, the parent's, then the
// enabled flag. Restoring one before setting the next keeps the causes apart, and the last tap
// proves the button still works.
TEST_F(UiPushButton, OnlyAVisibleEnabledButtonClicks) {
    eng::Node* parent = eng::Node::create();
    layer->addChild(parent);
    PushButton* b = button(parent);
    b->setVisible(false);
    tap({300, 400});
    b->setVisible(true);
    parent->setVisible(false);
    tap({300, 400});
    parent->setVisible(true);
    b->setEnabled(false);
    tap({300, 400});
    EXPECT_EQ(clicks, 0);
    b->setEnabled(true);
    tap({300, 400});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPushButton, InsideAClippingParentOnlyTheVisiblePartAnswers) {
    eng::Node* window = eng::Node::create();
    window->setContentSize({300, 400});  // cuts the button at x = 300
    window->setClipsChildren(true);
    layer->addChild(window);
    button(window);
    tap({320, 400});
    EXPECT_EQ(clicks, 0) << "the cut-away half";
    tap({280, 400});
    EXPECT_EQ(clicks, 1);
}

// The image is replaced from inside the button's own click callback, so the button has to cope
// with changing while it is still reporting the click.
TEST_F(UiPushButton, TheMusicSwitchSwapsItsImage) {
    bool musicOn = true;
    PushButton* music = PushButton::create("green.png");
    music->setPosition(300, 400);
    music->setOnClick([&musicOn](PushButton* sender) {
        musicOn = !musicOn;
        sender->loadNormalImage(musicOn ? "green.png" : "red.png");
    });
    layer->addChild(music);
    EXPECT_EQ(screenAt(300, 400).g, kGreen.g);
    tap({300, 400});
    EXPECT_FALSE(musicOn);
    EXPECT_EQ(music->normalImage(), "red.png");
    SDL_Color shown = screenAt(300, 400);
    EXPECT_EQ(shown.r, kRed.r);
    EXPECT_EQ(shown.g, 0);
    tap({300, 400});
    EXPECT_EQ(screenAt(300, 400).g, kGreen.g);
}

TEST_F(UiPushButton, AMissingImageWarnsAndKeepsTheCurrentOne) {
    PushButton* b = button();
    b->loadNormalImage("nowhere.png");
    EXPECT_TRUE(warnings.has("nowhere.png"));
    EXPECT_EQ(b->normalImage(), "green.png");
    tap({300, 400});
    EXPECT_EQ(clicks, 1);
}

// The images are given in the order normal, pressed, disabled. The first screenshot must be taken
// while the finger is down.
TEST_F(UiPushButton, DisabledAndPressedImagesShowForTheirStates) {
    PushButton* b = PushButton::create("green.png", "red.png", "white.png");
    b->setPosition(300, 400);
    layer->addChild(b);
    runner().touchDown({300, 400});
    frames(1);
    EXPECT_EQ(screenAt(300, 400).r, kRed.r) << "pressed";
    runner().touchUp({300, 400});
    frames(1);
    b->setEnabled(false);
    const SDL_Color disabled = screenAt(300, 400);
    // Blue alone settles it: it is 255 in the white image and 0 in the green and red ones.
    EXPECT_EQ(disabled.b, 255) << "disabled shows white";
}

TEST_F(UiPushButton, AButtonLeavingTheStageMidPressAnswersWhenBack) {
    // The Ref keeps the button alive while it has no parent, so it can be queried and added again.
    eng::Ref<PushButton> b = button();
    runner().touchDown({300, 400});
    frames(1);
    b->removeFromParent(false);
    runner().touchUp({300, 400});
    frames(1);
    EXPECT_FALSE(b->isPressed());
    layer->addChild(b.get());
    tap({300, 400});
    // Exactly one click over the whole test: the interrupted press gives none, and the later tap
    // is not lost to a stale pressed state.
    EXPECT_EQ(clicks, 1);
}
