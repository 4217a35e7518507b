// Menus of tap items: what counts as a tap, which item a finger finds, and
// that the menu's listener keeps its touches from those behind it.

#include "engine/ui/tap_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/ui_fixture.h"

using eng::TapItem;
using eng::TapMenu;
using eng::Vec2;

// Items made here are always 100 x 60, so one centred at (300, 400) covers 250..350 x 370..430;
// the finger positions in the tests are chosen against those edges.
class UiTapMenu : public UiTest {
protected:
    // A 100 x 60 item centred at (x, y) in the menu's space, counting its taps.
    TapItem* item(float x, float y, int& taps) {
        // The callback holds `taps` by reference, so the caller's counter has to live as long as
        // the item can still be tapped.
        TapItem* i = TapItem::create("green.png", "green.png", [&taps](TapItem*) { ++taps; });
        i->setPosition(x, y);
        return i;
    }
};

// One finger's whole journey and the number of taps it should give. `moves` may be empty, and `up`
// is sent as it stands, with no move leading to it.
struct FingerPath {
    const char* what;
    Vec2 down;
    std::vector<Vec2> moves;
    Vec2 up;
    int taps;
};

// Only the two ends of a path decide: both must lie on the item, whatever happens between. (349,
// 429) is one unit inside the top right corner and (360, 400) is ten units past the right edge.
TEST_F(UiTapMenu, ATapBeginsAndEndsOnTheItem) {
    const FingerPath paths[] = {
        {"tap on it", {300, 400}, {}, {300, 400}, 1},
        {"tap near its corner", {349, 429}, {}, {349, 429}, 1},
        {"ends outside", {300, 400}, {{300, 500}}, {300, 500}, 0},
        {"begins outside, ends on it", {300, 500}, {{300, 400}}, {300, 400}, 0},
        {"wanders off and comes back", {300, 400}, {{300, 500}, {310, 405}}, {310, 405}, 1},
        {"beside it", {360, 400}, {}, {360, 400}, 0},
    };
    for (const FingerPath& p : paths) {
        int taps = 0;
        TapMenu* menu = TapMenu::create({item(300, 400, taps)});
        layer->addChild(menu);
        runner().touchDown(p.down);
        frames(1);
        for (Vec2 m : p.moves) {
            runner().touchMove(m);
            frames(1);
        }
        runner().touchUp(p.up);
        frames(1);
        EXPECT_EQ(taps, p.taps) << p.what;
        // The next row puts a new menu at the same spot, and this menu's item refers to a `taps`
        // that ends with this pass of the loop, so the menu must be off the layer by then.
        menu->removeFromParent();
    }
}

TEST_F(UiTapMenu, TheCallbackGetsTheTappedItem) {
    TapItem* sender = nullptr;
    TapItem* play = TapItem::create("green.png", "green.png", [&sender](TapItem* s) { sender = s; });
    play->setPosition(300, 400);
    layer->addChild(TapMenu::create({play}));
    tap({300, 400});
    EXPECT_EQ(sender, play);
}

TEST_F(UiTapMenu, APressedItemShowsItGrowing) {
    int taps = 0;
    TapItem* i = item(300, 400, taps);
    layer->addChild(TapMenu::create({i}));
    runner().touchDown({300, 400});
    frames(1);
    EXPECT_TRUE(i->isPressed());
    EXPECT_FLOAT_EQ(i->image()->scale(), TapItem::kPressedScale);
    // The item's top edge is at 430, so the finger is now well off it and the press must be
    // dropped while the finger is still down.
    runner().touchMove({300, 600});
    frames(1);
    EXPECT_FALSE(i->isPressed()) << "the finger left it";
    runner().touchUp({300, 600});
    frames(1);
    EXPECT_FLOAT_EQ(i->image()->scale(), 1.0f);
}

// A panel scaled by two and moved: items are hit where they are drawn.
TEST_F(UiTapMenu, ItemsInsideScaledParentsAreHitWhereTheyAreDrawn) {
    eng::Node* panel = eng::Node::create();
    panel->setPosition(100, 200);
    panel->setScale(2);
    layer->addChild(panel);
    int taps = 0;
    panel->addChild(TapMenu::create({item(100, 100, taps)}));
    // The item spans 50..150 x 70..130 in the panel: 200..400 x 340..460 in the world.
    tap({390, 450});
    EXPECT_EQ(taps, 1);
    // In the panel's space this point is ((140 - 100) / 2, (130 - 200) / 2) = (20, -35), outside
    // the item. Were the parent's place and scale ignored, it would count as a hit.
    tap({140, 130});
    EXPECT_EQ(taps, 1) << "where the item would be without its parent";
}

TEST_F(UiTapMenu, TheTopmostReachableItemIsFound) {
    int below = 0, above = 0, hidden = 0, disabled = 0;
    TapItem* hiddenItem = item(300, 400, hidden);
    hiddenItem->setVisible(false);
    TapItem* disabledItem = item(300, 400, disabled);
    disabledItem->setEnabled(false);
    // Later items lie above earlier ones. The hidden and the disabled item come last, so either
    // would take the tap if the search did not pass over it. The two live items cover x 250..350
    // and 270..370: 310 is on both, 260 only on the lower.
    TapMenu* menu = TapMenu::create({item(300, 400, below), item(320, 400, above), hiddenItem, disabledItem});
    layer->addChild(menu);
    tap({310, 400});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below + hidden + disabled, 0);
    tap({260, 400});
    EXPECT_EQ(below, 1) << "only the lower one reaches there";
}

TEST_F(UiTapMenu, AHiddenMenuIgnoresTouches) {
    int taps = 0;
    eng::Node* panel = eng::Node::create();
    layer->addChild(panel);
    panel->addChild(TapMenu::create({item(300, 400, taps)}));
    // The parent is hidden, not the menu itself, so the menu has to heed its ancestors' visibility
    // as well as its own.
    panel->setVisible(false);
    tap({300, 400});
    EXPECT_EQ(taps, 0);
}

TEST_F(UiTapMenu, AMenuSwallowsOnlyTheTouchesThatFindAnItem) {
    int& behind = countTouchesBehind();
    int taps = 0;
    layer->addChild(TapMenu::create({item(300, 400, taps)}));
    tap({300, 400});
    EXPECT_EQ(behind, 0);
    // This point is far from the item, so the menu must let the touch through to the listener
    // behind, which counts it.
    tap({600, 900});
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(taps, 1);
}

TEST_F(UiTapMenu, ATapMayTakeTheMenuAway) {
    // The menu is made empty and filled later because the item's callback needs the pointer first.
    // That callback removes the menu while the menu is still answering the touch.
    TapMenu* menu = TapMenu::create();
    TapItem* close = TapItem::create("green.png", "", [menu](TapItem*) { menu->removeFromParent(); });
    close->setPosition(300, 400);
    menu->addChild(close);
    layer->addChild(menu);
    // Counted once the menu is on the layer, so its own listener is in the number and exactly one
    // should go.
    const size_t listeners = eng::sharedInput().listenerCount();
    tap({300, 400});
    frames(1);
    EXPECT_EQ(layer->childCount(), 0u);
    EXPECT_EQ(eng::sharedInput().listenerCount(), listeners - 1) << "its listener went with it";
    tap({300, 400});  // nothing left to answer
}

TEST_F(UiTapMenu, AMenuLeavingTheStageMidPressAnswersWhenBack) {
    int taps = 0;
    // The Ref keeps the menu alive while no parent holds it.
    eng::Ref<TapMenu> menu = TapMenu::create({item(300, 400, taps)});
    layer->addChild(menu.get());
    runner().touchDown({300, 400});
    frames(1);
    menu->removeFromParent(false);
    // The finger lifts while the menu is off the layer, so the menu can't count on hearing the end
    // of its press. A press still held over would spoil the next tap; the final count of one also
    // shows that the broken press gave no tap.
    runner().touchUp({300, 400});
    frames(1);
    layer->addChild(menu.get());
    tap({300, 400});
    EXPECT_EQ(taps, 1);
}
