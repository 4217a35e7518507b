// The vertical scroll view: dragging within bounds, gliding on, scrolling
// to the bottom by code, clipping, and buttons inside it.

#include "engine/ui/scroll_pane.h"

#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "engine/ui/push_button.h"
#include "tests/engine/ui/ui_fixture.h"

using eng::ScrollPane;
using eng::Vec2;

// A 400 x 500 window centred on the screen (anchor 0.5): it spans
// x 184..584 and y 432..932. The inner container is 2000 tall; showing its
// top puts it at y -1500, showing its bottom at 0.
class UiScrollPane : public UiTest {
protected:
    static constexpr float kTop = -1500;
    static constexpr Vec2 kCentre{384, 682};

    void SetUp() override {
        UiTest::SetUp();
        pane = ScrollPane::create({400, 500}, {400, 2000});
        pane->setAnchor({0.5f, 0.5f});
        pane->setPosition(kCentre);
        layer->addChild(pane);
    }
    float y() const { return pane->inner()->position().y; }
    // Drags and holds still before letting go, so that nothing glides.
    void dragAndHold(Vec2 from, Vec2 to, int steps) {
        runner().touchDown(from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            runner().touchMove(from + (to - from) * (float(i) / float(steps)));
            frames(1);
        }
        frames(10);
        runner().touchUp(to);
        frames(1);
    }
    // A button at this point of the inner container, counting its clicks.
    eng::PushButton* buttonAt(Vec2 inInner) {
        eng::PushButton* b = eng::PushButton::create("green.png");
        b->setPosition(inInner);
        b->setOnClick([this](eng::PushButton*) { ++clicks; });
        pane->inner()->addChild(b);
        return b;
    }

    ScrollPane* pane = nullptr;
    int clicks = 0;
};

TEST_F(UiScrollPane, StartsAtTheTopAndDragsWithTheFinger) {
    EXPECT_EQ(y(), kTop);
    dragAndHold({384, 600}, {384, 800}, 10);
    EXPECT_EQ(y(), kTop + 200);
    dragAndHold({384, 800}, {384, 700}, 5);
    EXPECT_EQ(y(), kTop + 100);
}

TEST_F(UiScrollPane, DraggingStopsAtBothEnds) {
    dragAndHold({384, 800}, {384, 500}, 10);
    EXPECT_EQ(y(), kTop) << "nothing above the top";
    pane->jumpToBottom();
    EXPECT_EQ(y(), 0);
    dragAndHold({384, 500}, {384, 800}, 10);
    EXPECT_EQ(y(), 0) << "nothing below the bottom";
    pane->jumpToTop();
    EXPECT_EQ(y(), kTop);
}

TEST_F(UiScrollPane, SmallMovesAndTouchesOutsideDoNotScroll) {
    dragAndHold({384, 600}, {384, 600 + eng::kDragThreshold - 2}, 2);
    EXPECT_EQ(y(), kTop) << "within the drag threshold";
    dragAndHold({100, 600}, {100, 800}, 10);
    EXPECT_EQ(y(), kTop) << "beside the window";
    dragAndHold({384, 420}, {384, 620}, 10);
    EXPECT_EQ(y(), kTop) << "below the window";
}

TEST_F(UiScrollPane, AFlickGlidesOnThenStops) {
    runner().touchDown({384, 500});
    frames(1);
    for (int i = 1; i <= 5; ++i) {
        runner().touchMove({384, 500 + 60.0f * float(i)});
        frames(1);
    }
    const float released = y();
    EXPECT_EQ(released, kTop + 300);
    runner().touchUp({384, 800});
    frames(5);
    EXPECT_GT(y(), released + 50) << "still moving after the finger is gone";
    frames(180);
    const float settled = y();
    frames(10);
    EXPECT_EQ(y(), settled) << "the glide has ended";
    EXPECT_LT(settled, 0);
}

TEST_F(UiScrollPane, AGlideStopsAtTheEnd) {
    drag({384, 440}, {384, 920}, 3);
    frames(180);
    EXPECT_EQ(y(), 0);
}

TEST_F(UiScrollPane, ScrollToBottomTakesItsTimeAndEasesOut) {
    const struct {
        bool eased;
        float halfwayMin, halfwayMax;
    } cases[] = {{true, 0.7f, 0.8f}, {false, 0.45f, 0.55f}};
    for (const auto& c : cases) {
        pane->jumpToTop();
        pane->scrollToBottom(1.0f, c.eased);
        frames(30);
        const float done = (y() - kTop) / -kTop;
        EXPECT_GT(done, c.halfwayMin) << "eased " << c.eased;
        EXPECT_LT(done, c.halfwayMax) << "eased " << c.eased;
        frames(30);
        EXPECT_EQ(y(), 0) << "eased " << c.eased;
    }
    pane->jumpToTop();
    pane->scrollToBottom(0, true);
    EXPECT_EQ(y(), 0) << "no time: at once";
}

TEST_F(UiScrollPane, AFingerStopsScrollingByCode) {
    pane->scrollToBottom(1.0f, false);
    frames(10);
    runner().touchDown(kCentre);
    frames(1);
    const float held = y();
    frames(60);
    EXPECT_EQ(y(), held);
    runner().touchUp(kCentre);
    frames(60);
    EXPECT_EQ(y(), held);
}

TEST_F(UiScrollPane, ChildrenAreCutToTheWindow) {
    // 600 x 600 around the window's centre: wider and taller than the window.
    eng::Sprite* big = eng::Sprite::fromFile("white.png");
    big->setScale(6);
    big->setPosition(200, 1750);
    pane->inner()->addChild(big);
    const std::string shot = snapshot();
    EXPECT_TRUE(isLit(worldPixel(shot, 384, 682)));
    EXPECT_TRUE(isLit(worldPixel(shot, 186, 930)));
    EXPECT_FALSE(isLit(worldPixel(shot, 170, 682))) << "left of the window";
    EXPECT_FALSE(isLit(worldPixel(shot, 600, 682))) << "right of the window";
    EXPECT_FALSE(isLit(worldPixel(shot, 384, 950))) << "above the window";
}

TEST_F(UiScrollPane, AButtonInsideClicksOnATap) {
    buttonAt({200, 1750});  // at the window's centre
    tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(y(), kTop);
}

TEST_F(UiScrollPane, ADragThatBeginsOnAButtonScrollsInsteadOfClicking) {
    for (bool swallow : {true, false}) {
        pane->jumpToTop();
        eng::PushButton* b = buttonAt({200, 1750});
        b->setSwallowsTouches(swallow);
        dragAndHold(kCentre, kCentre + Vec2{0, 150}, 10);
        EXPECT_EQ(clicks, 0) << "swallowing " << swallow;
        EXPECT_EQ(y(), kTop + 150) << "swallowing " << swallow << ": moved once, not twice";
        // Out and back over the button before letting go: still a drag.
        const Vec2 onButton = kCentre + Vec2{0, 150};
        runner().touchDown(onButton);
        frames(1);
        runner().touchMove(onButton + Vec2{0, 60});
        frames(1);
        runner().touchMove(onButton);
        frames(10);
        runner().touchUp(onButton);
        frames(1);
        EXPECT_EQ(clicks, 0) << "swallowing " << swallow;
        EXPECT_EQ(y(), kTop + 150) << "swallowing " << swallow;
        b->removeFromParent();
    }
}

TEST_F(UiScrollPane, AButtonCutAwayByTheWindowDoesNotAnswer) {
    buttonAt({200, 1450});  // 50 below the window's bottom edge
    tap({384, 382});
    EXPECT_EQ(clicks, 0);
    dragAndHold({384, 600}, {384, 750}, 10);  // brings it 100 into view
    tap({384, 532});
    EXPECT_EQ(clicks, 1);
}

// The button's listener goes with it, so the pane never hears that finger
// lift; the next finger must start a fresh drag.
TEST_F(UiScrollPane, AButtonTakenAwayMidDragLeavesThePaneFreeForTheNextFinger) {
    eng::PushButton* b = buttonAt({200, 1750});
    runner().touchDown(kCentre);
    frames(1);
    runner().touchMove(kCentre + Vec2{0, 50});
    frames(1);
    b->removeFromParent();
    runner().touchUp(kCentre + Vec2{0, 50});
    frames(1);
    EXPECT_EQ(y(), kTop + 50);
    dragAndHold({384, 500}, {384, 600}, 5);
    EXPECT_EQ(y(), kTop + 150);
}
