#pragma once
// Widgets on a headless stage: generated images, scripted fingers and the
// screen's pixels at world points.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "tests/engine/media_fixture.h"

class UiTest : public MediaTest {
protected:
    static constexpr SDL_Color kGreen{0, 200, 0, 255};
    static constexpr SDL_Color kRed{220, 0, 0, 255};
    static constexpr SDL_Color kWhite{255, 255, 255, 255};

    void SetUp() override {
        MediaTest::SetUp();
        writeSolidPng("green.png", 100, 60, kGreen);
        writeSolidPng("red.png", 100, 60, kRed);
        writeSolidPng("white.png", 100, 100, kWhite);
    }

    void tap(eng::Vec2 at) {
        runner().touchDown(at);
        frames(1);
        runner().touchUp(at);
        frames(1);
    }
    // Finger down at `from`, one move a frame in `steps` equal steps to `to`,
    // then up there in the next frame.
    void drag(eng::Vec2 from, eng::Vec2 to, int steps) {
        runner().touchDown(from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            runner().touchMove(from + (to - from) * (float(i) / float(steps)));
            frames(1);
        }
        runner().touchUp(to);
        frames(1);
    }

    // Draws the screen into a PNG; returns its path.
    std::string snapshot() {
        const std::string shot = (root / "shot.png").string();
        EXPECT_TRUE(runner().saveScreenshot(shot));
        return shot;
    }
    // A screenshot's colour at a world point (the screen is one pixel a unit).
    static SDL_Color worldPixel(const std::string& shot, float x, float y) {
        return pixelAt(shot, int(x), 1365 - 1 - int(y));
    }
    SDL_Color screenAt(float x, float y) { return worldPixel(snapshot(), x, y); }
    static bool isLit(SDL_Color c) { return c.r + c.g + c.b > 60; }

    // A listener on the layer behind everything, counting the touches it is offered.
    int& countTouchesBehind() {
        eng::TouchListener* behind = eng::TouchListener::create();
        behind->onBegan = [this](const eng::Touch&, eng::InputEvent&) {
            ++touchesBehind_;
            return true;
        };
        eng::sharedInput().addTouchListener(behind, layer);
        return touchesBehind_;
    }

private:
    int touchesBehind_ = 0;
};
