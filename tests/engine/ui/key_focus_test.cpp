// The key focus: which control a direction or Tab picks, which controls can
// be reached at all (modal layers, hidden, switched off, clipped, scrolled
// away), and what Enter, a control's own use of a direction and the pointer
// do.

#include "engine/ui/key_focus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/focus_choice.h"
#include "engine/ui/paged_pane.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_pane.h"
#include "engine/ui/tap_menu.h"
#include "engine/ui/touch_reach.h"
#include "tests/engine/ui/ui_fixture.h"

using eng::FocusDirection;
using eng::FocusSpot;
using eng::KeyCode;
using eng::Rect;

namespace {

// A 3 x 3 grid of 100 x 60 cells, 200 apart, row 0 at the top:
//   0 1 2
//   3 4 5
//   6 7 8
std::vector<FocusSpot> grid() {
    std::vector<FocusSpot> spots;
    // Positions grow upwards, so the rows lie at 800, 600 and 400. The index is row * 3 + col:
    // spot 5 is row 1, column 2, at (400, 600).
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) spots.push_back({Rect(float(col) * 200, 800 - float(row) * 200, 100, 60)});
    return spots;
}

TEST(FocusChoice, ADirectionPicksTheNearestThatWayPreferringItsOwnRowOrColumn) {
    struct Case {
        size_t from;
        FocusDirection direction;
        std::optional<size_t> to;
    };
    // An empty target means that nothing lies that way: the search does not wrap round at the edge
    // of the grid.
    const Case table[] = {
        {4, FocusDirection::Left, 3},   {4, FocusDirection::Right, 5}, {4, FocusDirection::Up, 1},
        {4, FocusDirection::Down, 7},   {0, FocusDirection::Left, {}}, {0, FocusDirection::Up, {}},
        {8, FocusDirection::Right, {}}, {8, FocusDirection::Down, {}}, {6, FocusDirection::Up, 3},
        {2, FocusDirection::Left, 1},   {2, FocusDirection::Down, 5},
    };
    // The list also holds the spot the search starts from, which must not be picked as its own
    // neighbour.
    const std::vector<FocusSpot> spots = grid();
    for (const Case& c : table)
        EXPECT_EQ(eng::nearestSpot(spots[c.from].rect, spots, c.direction), c.to)
            << "from " << c.from << " way " << int(c.direction);
}

TEST(FocusChoice, WhatLiesOffToTheSideCountsTwice) {
    // From a wide button, down: a small one straight below but farther
    // beats one nearer that lies beside the button's span.
    const Rect from(100, 500, 300, 100);
    // Measured edge to edge, the first spot is 60 below and 50 to the right of the button's span,
    // the second 140 below and inside it. With the sideways part doubled that is 160 against 140,
    // so the second wins; counted once, the first would win with 110.
    const std::vector<FocusSpot> spots = {{Rect(450, 380, 60, 60)}, {Rect(220, 300, 60, 60)}};
    EXPECT_EQ(eng::nearestSpot(from, spots, FocusDirection::Down), 1u);
    // One below and a little to the right does not lie to the right.
    const Rect button(100, 500, 100, 60);
    // The lower spot spans 120 to 220 and the button 100 to 200, so they overlap across and the
    // spot counts as below. The far one at 500 is picked, and without it there is no answer at
    // all.
    EXPECT_EQ(eng::nearestSpot(button, {{Rect(120, 380, 100, 60)}, {Rect(500, 500, 100, 60)}}, FocusDirection::Right),
              1u);
    EXPECT_EQ(eng::nearestSpot(button, {{Rect(120, 380, 100, 60)}}, FocusDirection::Right), std::nullopt);
}

TEST(FocusChoice, TabGoesPartByPartRowByRowFromTheLeft) {
    std::vector<FocusSpot> spots = {
        {Rect(300, 500, 100, 60), 0},  // row 2, right
        {Rect(0, 510, 100, 60), 0},    // row 2, left, a little higher
        {Rect(150, 800, 100, 60), 0},  // row 1
        {Rect(900, 800, 100, 60), 1},  // the next page's first
        {Rect(800, 500, 100, 60), 1},
    };
    // The part number goes before the height: spot 3 is level with spot 2 at 800, yet follows
    // everything in part 0.
    EXPECT_EQ(eng::readingOrder(spots), (std::vector<size_t>{2, 1, 0, 3, 4}));
    EXPECT_TRUE(eng::readingOrder({}).empty());
}

// Runs the real key focus on a UI scene. Buttons are known by name, so the tests can compare what
// is focused, reachable and clicked as plain strings.
class KeyFocusTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        eng::sharedKeyFocus().install("");
    }
    void TearDown() override {
        // The key focus and the input are shared by the whole process, so both are cleared while
        // the base fixture is still up, in reverse order of SetUp().
        eng::sharedKeyFocus().reset();
        eng::sharedInput().setFallback(nullptr);
        UiTest::TearDown();
    }
    eng::PushButton* button(eng::Node* parent, const std::string& name, eng::Vec2 at) {
        eng::PushButton* b = eng::PushButton::create("green.png");
        b->setPosition(at);
        // The name is captured by copy because the click comes long after this call has returned.
        // The this pointer requires the fixture to outlive the button's clicks.
        b->setOnClick([this, name](eng::PushButton*) { clicked.push_back(name); });
        parent->addChild(b, 0, name);
        return b;
    }
    void press(KeyCode key) {
        runner().key(key);
        // The frame lets the key take effect before the caller checks anything.
        frames(1);
    }
    // Keeps the order of reachableControls(), so a comparison checks the order as well as the
    // members.
    std::vector<std::string> reachable() {
        std::vector<std::string> names;
        for (eng::Node* n : eng::sharedKeyFocus().reachableControls()) names.push_back(n->name());
        return names;
    }
    // Gives an empty string when nothing has the focus, so a test fails on the comparison instead
    // of following a null pointer.
    std::string focused() {
        eng::Node* n = eng::sharedKeyFocus().focused();
        return n ? n->name() : "";
    }
    std::vector<std::string> clicked;
};

TEST_F(KeyFocusTest, TheFirstKeyShowsTheFocusAndEnterClicksOnLettingGo) {
    eng::PushButton* top = button(layer, "top", {300, 900});
    button(layer, "bottom", {300, 600});
    press(KeyCode::Enter);
    EXPECT_EQ(focused(), "top") << "the first key shows the focus on the first control";
    EXPECT_TRUE(top->isFocused());
    EXPECT_TRUE(clicked.empty()) << "and does nothing else";

    press(KeyCode::Down);
    EXPECT_EQ(focused(), "bottom");
    EXPECT_FALSE(top->isFocused());
    runner().key(KeyCode::Down);  // nothing lies below: the focus stays
    // Press and release are queued in separate frames, which shows that the click belongs to the
    // release.
    eng::sharedStage().queueKey(KeyCode::Space, true);
    frames(1);
    EXPECT_TRUE(clicked.empty()) << "a press alone does not click";
    eng::sharedStage().queueKey(KeyCode::Space, false);
    frames(1);
    EXPECT_EQ(clicked, std::vector<std::string>{"bottom"});

    // With two buttons, Swap on the last one wraps to "top", and Previous on the first one wraps
    // back to "bottom".
    press(KeyCode::Swap);
    EXPECT_EQ(focused(), "top") << "Tab goes round";
    press(KeyCode::Previous);
    EXPECT_EQ(focused(), "bottom");
}

TEST_F(KeyFocusTest, AKeyAListenerStopsNeverReachesTheFocus) {
    button(layer, "only", {300, 900});
    eng::KeyListener* keys = eng::KeyListener::create();
    keys->onKeyPressed = [](KeyCode, eng::InputEvent& e) { e.stopPropagation(); };
    eng::sharedInput().addKeyListener(keys, layer);
    // Two presses are needed: if they got through, the first would show the focus and only the
    // second would click.
    press(KeyCode::Enter);
    press(KeyCode::Enter);
    EXPECT_FALSE(eng::sharedKeyFocus().isShown());
    EXPECT_TRUE(clicked.empty());
}

TEST_F(KeyFocusTest, OnlyControlsOverTheTopModalLayerCanBeReached) {
    button(layer, "behind", {300, 900});
    eng::Layer* menu = eng::Layer::create();
    layer->addChild(menu, 5);
    eng::TouchListener* veil = eng::TouchListener::create();
    veil->isModal = true;
    // The listener is tied to the menu, so the limit ends when the menu is removed, as the last
    // check shows.
    eng::sharedInput().addTouchListener(veil, menu);
    button(menu, "yes", {200, 600});
    button(menu, "no", {400, 600});
    EXPECT_EQ(reachable(), (std::vector<std::string>{"yes", "no"}));

    // A modal layer also keeps touches, the hover and the wheel from what is behind.
    int& behind = countTouchesBehind();
    tap({600, 200});
    EXPECT_EQ(behind, 0);

    // Switching the listener off is enough to lift the limit, even with the menu still on screen.
    // "behind" now comes first because it lies higher, at 900 against 600.
    veil->setEnabled(false);
    EXPECT_EQ(reachable(), (std::vector<std::string>{"behind", "yes", "no"}));
    menu->removeFromParent();
    EXPECT_EQ(reachable(), std::vector<std::string>{"behind"});
}

TEST_F(KeyFocusTest, HiddenSwitchedOffClippedAndOffScreenControlsAreSkipped) {
    button(layer, "shown", {300, 900});
    button(layer, "hidden", {300, 800})->setVisible(false);
    button(layer, "off", {300, 700})->setEnabled(false);
    button(layer, "away", {-300, 700});
    eng::Node* box = eng::Node::create();
    box->setContentSize({200, 200});
    box->setClipsChildren(true);
    layer->addChild(box);
    // The box clips to its 200 x 200 area, so a button at (500, 500) is cut off entirely while the
    // one at (100, 100) stays in reach.
    button(box, "cut", {500, 500});
    button(box, "inside", {100, 100});
    // A TapItem that is not inside a TapMenu does not count as a control, even when it is visible.
    eng::TapItem* loose = eng::TapItem::create("green.png", "", [](eng::TapItem*) {});
    layer->addChild(loose, 0, "not in a menu");
    EXPECT_EQ(reachable(), (std::vector<std::string>{"shown", "inside"}));
}

TEST_F(KeyFocusTest, AScrollPaneScrollsTheFocusedButtonIntoView) {
    // The window is 400 high and starts at 100, so a button is in view when it lies between 100
    // and 500 in world coordinates.
    eng::ScrollPane* pane = eng::ScrollPane::create({400, 400}, {400, 1600});
    pane->setPosition(100, 100);
    layer->addChild(pane);
    // The buttons lie at 1500, 1100, 700 and 300. Their spacing equals the window's height, so
    // each step down needs scrolling.
    for (int i = 0; i < 4; ++i) button(pane->inner(), "b" + std::to_string(i), {200, 1500 - float(i) * 400});
    EXPECT_EQ(reachable().size(), 4u) << "scrolled away is still in reach";
    press(KeyCode::Down);
    EXPECT_EQ(focused(), "b0");
    for (const char* next : {"b1", "b2", "b3"}) {
        press(KeyCode::Down);
        // Gives the scrolling time to come to rest before the position is measured.
        frames(30);
        ASSERT_EQ(focused(), next);
        const Rect r = eng::worldBounds(*eng::sharedKeyFocus().focused());
        EXPECT_GE(r.minY(), 100) << next << " is in the window";
        EXPECT_LE(r.maxY(), 500) << next << " is in the window";
    }
}

TEST_F(KeyFocusTest, APagedPaneTurnsToThePageOfTheFocusedButton) {
    eng::PagedPane* pages = eng::PagedPane::create({768, 1365});
    layer->addChild(pages);
    for (int p = 0; p < 3; ++p) {
        eng::Node* page = pages->addPage();
        button(page, "left" + std::to_string(p), {200, 700});
        button(page, "right" + std::to_string(p), {560, 700});
    }
    EXPECT_EQ(reachable(), (std::vector<std::string>{"left0", "right0", "left1", "right1", "left2", "right2"}));
    // The first key only shows the focus. The second press goes to "right0" and the third crosses
    // over to the next page.
    press(KeyCode::AimRight);
    EXPECT_EQ(focused(), "left0");
    press(KeyCode::AimRight);
    press(KeyCode::AimRight);
    EXPECT_EQ(focused(), "left1") << "right of the page's last, the next page's first";
    frames(30);
    // Pages count from 0, so this is the second page.
    EXPECT_EQ(pages->currentPage(), 1u);
    // Goes back from "left1" over "right0" to "left0", so the pane has to turn back as well.
    press(KeyCode::Previous);
    press(KeyCode::Previous);
    EXPECT_EQ(focused(), "left0");
    frames(30);
    EXPECT_EQ(pages->currentPage(), 0u);
}

// A control that takes left and right itself while focused, as a slider does.
class Dial : public eng::Node, public eng::Focusable {
public:
    static Dial* create() { return new Dial(); }
    bool acceptsFocus() const override { return true; }
    void showFocus(bool) override {}
    void showKeyPress(bool) override {}
    void activateByKey() override {}
    // Returning true uses the key up and the focus stays. Returning false for up and down leaves
    // them to the key focus, which then moves on.
    bool takeDirection(FocusDirection direction) override {
        if (direction != FocusDirection::Left && direction != FocusDirection::Right) return false;
        value += direction == FocusDirection::Right ? 1 : -1;
        return true;
    }
    int value = 0;

private:
    Dial() { setContentSize({100, 40}); }
};

TEST_F(KeyFocusTest, AControlCanTakeDirectionsItselfAndThePointerHidesTheFocus) {
    Dial* dial = Dial::create();
    dial->setPosition(250, 880);
    dial->setFocusedFirst(true);
    layer->addChild(dial, 0, "dial");
    button(layer, "beside", {500, 900});
    button(layer, "below", {300, 600});
    press(KeyCode::Down);
    EXPECT_EQ(focused(), "dial") << "the control a screen starts on";
    // Two steps up and one down leave 1. The focus stays although "beside" lies to the right,
    // because the dial takes the key first.
    press(KeyCode::AimRight);
    press(KeyCode::AimRight);
    press(KeyCode::AimLeft);
    EXPECT_EQ(dial->value, 1);
    EXPECT_EQ(focused(), "dial");
    press(KeyCode::Down);
    EXPECT_EQ(focused(), "below");

    // The pointer hides the focus but does not forget it: the button loses its mark at once, and
    // the next key brings it back there without clicking.
    tap({700, 100});
    EXPECT_FALSE(eng::sharedKeyFocus().isShown());
    EXPECT_FALSE(static_cast<eng::PushButton*>(layer->childByName("below"))->isFocused());
    press(KeyCode::Enter);
    EXPECT_EQ(focused(), "below") << "a key shows it again where it was";
    EXPECT_TRUE(clicked.empty());
}

}  // namespace
