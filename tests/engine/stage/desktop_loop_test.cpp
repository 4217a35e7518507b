// The window's loop (SDL's dummy video driver, so no display is needed) on a
// clock the test drives: a frame is presented only when its drawing changed
// or the window asked to be painted again, and late turns catch up in whole
// steps.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/action/actions.h"
#include "engine/backend/app_hooks.h"
#include "engine/backend/desktop_runner.h"
#include "engine/media/shared_files.h"
#include "engine/scene/color_layer.h"
#include "engine/scene/particle_system.h"
#include "engine/stage/stage.h"
#include "tests/engine/driver_leaks.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr double kStep = 1.0 / 60;

// A small still scene; `build` adds to it what the case needs.
class SceneHooks : public eng::AppHooks {
public:
    explicit SceneHooks(std::function<void(eng::Scene&, eng::Layer&)> build) : build_(std::move(build)) {}
    void launched() override {
        eng::Stage& stage = eng::sharedStage();
        stage.openView("loop test");
        stage.setDesignResolution({360, 640});
        stage.setFrameInterval(kStep);
        eng::Scene* scene = eng::Scene::create();
        eng::Layer* layer = eng::Layer::create();
        scene->addChild(layer);
        eng::ColorLayer* box = eng::ColorLayer::create({200, 40, 40, 255});
        box->setContentSize({40, 40});
        box->setPosition(100, 100);
        layer->addChild(box, 0, "box");
        build_(*scene, *layer);
        stage.runScene(scene);
    }
    void enteredBackground() override { eng::sharedStage().stopLoop(); }
    void enteredForeground() override { eng::sharedStage().startLoop(); }

private:
    std::function<void(eng::Scene&, eng::Layer&)> build_;
};

class DesktopLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(dot, nullptr, 0xffffffff);
        ASSERT_EQ(IMG_SavePNG(dot, (root / "dot.png").c_str()), 0);
        SDL_FreeSurface(dot);
        // An endless emitter of still particles, one a frame.
        root.write("sparks.plist",
                   "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>"
                   "<key>maxParticles</key><real>500</real>"
                   "<key>particleLifespan</key><real>100</real>"
                   "<key>emissionRate</key><real>60</real>"
                   "<key>duration</key><real>-1</real>"
                   "<key>startParticleSize</key><real>4</real>"
                   "<key>emitterType</key><real>0</real>"
                   "<key>textureFileName</key><string>dot.png</string>"
                   "</dict></plist>\n");
        eng::setSharedResourceRoot(root.string());
    }
    // Runs the loop for `steps` stage frames; each turn of the loop finds the
    // clock moved on by `advance(turn)` steps.
    eng::DesktopStats run(
        std::function<void(eng::Scene&, eng::Layer&)> build, long steps,
        std::function<double(long)> advance = [](long) { return 1.0; }) {
        SceneHooks hooks(std::move(build));
        eng::DesktopStats stats;
        eng::DesktopConfig config;
        config.screen = {360, 640};
        config.maxFrames = steps;
        config.stats = &stats;
        config.wholeRedraws = wholeRedraws;
        long turn = 0;
        double now = 0;
        config.clock = [&] {
            now += advance(turn++) * kStep;
            return now;
        };
        EXPECT_EQ(eng::runDesktop(hooks, config), 0);
        return stats;
    }

    ScratchFolder root;
    bool wholeRedraws = false;
};

// Calls `fn` with the stage frame number in every frame's timers.
void everyFrame(eng::Node& node, std::function<void(long)> fn) {
    auto frame = std::make_shared<long>(0);
    node.callEvery([fn, frame](float) { fn(++*frame); }, 0, "every frame");
}

void pushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    e.window.windowID = window ? SDL_GetWindowID(window) : 1;
    SDL_PushEvent(&e);
}

struct PresentCase {
    const char* what;
    std::function<void(eng::Scene&, eng::Layer&)> build;
    long presents;  // of 30 frames
};

TEST_F(DesktopLoopTest, PresentsExactlyTheFramesWhoseDrawingChanged) {
    auto box = [](eng::Layer& l) { return l.childByName("box"); };
    const PresentCase cases[] = {
        {"a still scene: the first frame only", [](eng::Scene&, eng::Layer&) {}, 1},
        {"a move running longer than the run",
         [&](eng::Scene&, eng::Layer& l) {
             box(l)->runAction(eng::actions::moveBy(2, {60, 0}));
         },
         30},
        {"a fade running longer than the run",
         [&](eng::Scene&, eng::Layer& l) { box(l)->runAction(eng::actions::fadeOut(2)); }, 30},
        {"a slow turn", [&](eng::Scene&, eng::Layer& l) { box(l)->runAction(eng::actions::rotateBy(10, 3)); }, 30},
        {"an endless emitter",
         [](eng::Scene&, eng::Layer& l) {
             eng::ParticleSystem* sparks = eng::ParticleSystem::create("sparks.plist");
             sparks->setPosition(200, 300);
             l.addChild(sparks);
         },
         30},
        {"a fade to another scene",
         [](eng::Scene&, eng::Layer& l) {
             everyFrame(l, [](long frame) {
                 if (frame == 1) eng::sharedStage().replaceScene(eng::Scene::create(), {eng::TransitionKind::Fade, 2});
             });
         },
         30},
        {"a node moved in its first ten frames only",
         [&](eng::Scene&, eng::Layer& l) {
             eng::Node* b = box(l);
             everyFrame(l, [b](long frame) {
                 if (frame <= 10) b->setPosition(b->position().x + 1, b->position().y);
             });
         },
         10},
        {"a colour changed once, in frame 20",
         [&](eng::Scene&, eng::Layer& l) {
             eng::Node* b = box(l);
             everyFrame(l, [b](long frame) {
                 if (frame == 20) b->setColor({0, 0, 255});
             });
         },
         2},
        {"the same colour set again changes nothing",
         [&](eng::Scene&, eng::Layer& l) {
             eng::Node* b = box(l);
             everyFrame(l, [b](long) { b->setColor({200, 40, 40}); });
         },
         1},
        {"the window exposed in frame 12 and resized in frame 20",
         [](eng::Scene&, eng::Layer& l) {
             everyFrame(l, [](long frame) {
                 if (frame == 12) pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
                 if (frame == 20) pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
             });
         },
         3},
    };
    for (const PresentCase& c : cases) {
        const eng::DesktopStats stats = run(c.build, 30);
        EXPECT_EQ(stats.steps, 30) << c.what;
        EXPECT_EQ(stats.presents, c.presents) << c.what;
    }
}

TEST_F(DesktopLoopTest, LateTurnsCatchUpInWholeStepsAndDrawOnce) {
    auto moving = [](eng::Scene&, eng::Layer& l) {
        l.childByName("box")->runAction(eng::actions::moveBy(10, {300, 0}));
    };
    // Every turn three steps late: the game keeps real time, drawing a third
    // as often (the first turn takes the first step alone).
    eng::DesktopStats late = run(moving, 61, [](long turn) { return turn == 0 ? 0.0 : 3.0; });
    EXPECT_EQ(late.steps, 61);
    EXPECT_EQ(late.turns, 21);
    EXPECT_EQ(late.presents, 21);
    EXPECT_EQ(late.mostStepsInATurn, 3);
    EXPECT_EQ(late.stepsLetGo, 0);
    // A stall of two seconds: six steps at most, the rest let go.
    eng::DesktopStats stalled = run(moving, 30, [](long turn) { return turn == 5 ? 120.0 : 1.0; });
    EXPECT_EQ(stalled.steps, 30);
    EXPECT_EQ(stalled.mostStepsInATurn, 6);
    EXPECT_EQ(stalled.stepsLetGo, 114);
    EXPECT_EQ(stalled.turns, 25);
}

TEST_F(DesktopLoopTest, TimeInTheBackgroundIsNotCaughtUp) {
    auto leaveInFrame5 = [](eng::Scene&, eng::Layer& l) {
        everyFrame(l, [](long frame) {
            if (frame == 5) pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        });
    };
    long backgroundTurns = 0;
    eng::DesktopStats stats = run(leaveInFrame5, 20, [&](long) {
        if (eng::sharedStage().isLoopRunning()) return 1.0;
        // Ten seconds away, then back.
        ++backgroundTurns;
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        return 600.0;
    });
    EXPECT_EQ(backgroundTurns, 1);
    EXPECT_EQ(stats.steps, 20);
    EXPECT_EQ(stats.mostStepsInATurn, 1) << "the game goes on from where it stopped";
    EXPECT_EQ(stats.stepsLetGo, 0);
}

TEST_F(DesktopLoopTest, AnEarlyWakeTakesNoStepAndDrawsNothingNew) {
    // Half a step a turn: a step every other turn, a present with each step.
    auto moving = [](eng::Scene&, eng::Layer& l) {
        l.childByName("box")->runAction(eng::actions::moveBy(10, {300, 0}));
    };
    eng::DesktopStats stats = run(moving, 20, [](long turn) { return turn == 0 ? 0.0 : 0.5; });
    EXPECT_EQ(stats.steps, 20);
    EXPECT_EQ(stats.turns, 39);
    EXPECT_EQ(stats.presents, 20);
}

}  // namespace

// On SDL's offscreen driver the window draws with OpenGL, as on a desktop:
// a frame in which a small box moved draws again only around it, a window
// that asks to be painted again gets all of it.
TEST_F(DesktopLoopTest, DrawsAgainOnlyWhatChangedUnlessThePictureIsLost) {
    [[maybe_unused]] const IgnoreDriverLeaks driver;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto scene = [](eng::Scene&, eng::Layer& l) {
        eng::Node* b = l.childByName("box");
        everyFrame(l, [b](long frame) {
            if (frame <= 10) b->setPosition(b->position().x + 1, b->position().y);
            if (frame == 20) pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
        });
    };
    const eng::DesktopStats patched = run(scene, 30);
    if (patched.presents == 0) GTEST_SKIP() << "no OpenGL on the offscreen driver";
    wholeRedraws = true;
    const eng::DesktopStats whole = run(scene, 30);
    EXPECT_EQ(patched.presents, 11) << "ten frames that moved (the first shown whole), the exposed window";
    EXPECT_EQ(patched.wholePresents, 2) << "the first frame and the exposed window only";
    EXPECT_EQ(whole.presents, 11);
    EXPECT_EQ(whole.wholePresents, 11);
    // Two whole pictures and nine small patches: less than three pictures.
    EXPECT_LT(patched.drawnPixels * 11, whole.drawnPixels * 3);
}
