// The slider: a tap on the track, a drag of the knob, steps from keys, and
// when it tells its callbacks.

#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

using eng::Slider;
using eng::Vec2;

// Both callbacks append the value they see to a list, so the tests check how often and in what
// order they fire, as well as the final value.
class UiSlider : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        writeSolidPng("track.png", 440, 40, kWhite);
        writeSolidPng("fill.png", 440, 40, kGreen);
        writeSolidPng("knob.png", 60, 60, kRed);
        // 0..100 over the track at y 400; the knob runs from x 100 to 500.
        slider = Slider::create("track.png", "fill.png", "knob.png", 100, 10);
        slider->setPosition(300, 400);
        slider->setOnChange([this](Slider* s) { changes.push_back(s->value()); });
        slider->setOnSettle([this](Slider* s) { settled.push_back(s->value()); });
        layer->addChild(slider);
    }
    // The world x of a value along the track.
    float xOf(int value) const { return 100 + 4.0f * float(value); }

    Slider* slider = nullptr;
    std::vector<int> changes, settled;
};

// Value 30 sits at x 220 and the 60 wide knob covers 190..250, so the samples at x 160 and 340
// show bare track on either side.
TEST_F(UiSlider, ATapOnTheTrackTakesTheKnobThere) {
    tap({xOf(30), 400});
    EXPECT_EQ(slider->value(), 30);
    EXPECT_EQ(changes, std::vector<int>{30});
    EXPECT_EQ(settled, std::vector<int>{30});
    EXPECT_EQ(screenAt(xOf(30), 400).r, kRed.r) << "the knob is drawn where the value is";
    EXPECT_EQ(screenAt(xOf(15), 400).g, kGreen.g) << "lit left of the knob";
    EXPECT_EQ(screenAt(xOf(60), 400).b, kWhite.b) << "plain right of it";
}

TEST_F(UiSlider, DraggingFollowsTheFingerAndSettlesOnceAtTheEnd) {
    // Setting the value by code calls neither callback, which is why 50 is missing from the lists
    // below.
    slider->setValue(50);
    // Three moves reach x 340, 380 and 420, which read as 60, 70 and 80. The finger ends 100 above
    // the track's top edge.
    drag({xOf(50), 400}, {xOf(80), 520}, 3);  // wandering off the track keeps the knob
    EXPECT_EQ(slider->value(), 80);
    EXPECT_EQ(changes, (std::vector<int>{60, 70, 80}));
    EXPECT_EQ(settled, std::vector<int>{80});
    // Both moves, to x 560 and 700, are past the knob's last position at 500, so the value is
    // clamped to 100.
    drag({xOf(80), 400}, {700, 400}, 2);
    EXPECT_EQ(slider->value(), 100) << "held at the end past the track";
    drag({xOf(100), 400}, {xOf(100), 400}, 1);
    EXPECT_EQ(settled, (std::vector<int>{80, 100})) << "a press that changes nothing settles nothing";
}

// The track covers x 80..520 and y 380..420. The first tap is above it, the second left of it and
// the third on a hidden slider, so all three pass through to the listener behind.
TEST_F(UiSlider, TouchesOffItOrWhileHiddenDoNothing) {
    const int& behind = countTouchesBehind();
    tap({xOf(50), 460});
    tap({40, 400});
    slider->setVisible(false);
    tap({xOf(50), 400});
    EXPECT_EQ(slider->value(), 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(behind, 3);
    slider->setVisible(true);
    tap({xOf(50), 400});
    EXPECT_EQ(behind, 3) << "the touches it takes are its own";
}

// A step is 10 units: 95 less two steps is 75, and three more would make 105, which is cut to 100.
// The callbacks hear the clamped value.
TEST_F(UiSlider, StepsMoveByTheStepSizeWithinTheRange) {
    slider->setValue(95);
    slider->step(-2);
    EXPECT_EQ(slider->value(), 75);
    slider->step(3);
    EXPECT_EQ(slider->value(), 100);
    slider->step(1);
    EXPECT_EQ(changes, (std::vector<int>{75, 100}));
    EXPECT_EQ(settled, (std::vector<int>{75, 100})) << "a step against the end tells nobody";
    slider->setValue(-5);
    EXPECT_EQ(slider->value(), 0);
}

// The return value says whether the slider used the key. Each step settles at once, with no finger
// to wait for: 50, 60, 50, 40.
TEST_F(UiSlider, AFocusedSliderTakesLeftAndRightAsSteps) {
    slider->setValue(50);
    EXPECT_TRUE(slider->takeDirection(eng::FocusDirection::Right));
    EXPECT_TRUE(slider->takeDirection(eng::FocusDirection::Left));
    EXPECT_TRUE(slider->takeDirection(eng::FocusDirection::Left));
    EXPECT_FALSE(slider->takeDirection(eng::FocusDirection::Up)) << "up and down move the focus on";
    EXPECT_EQ(slider->value(), 40);
    EXPECT_EQ(settled, (std::vector<int>{60, 50, 40}));
}
