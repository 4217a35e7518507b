// The desktop window's own behaviour (SDL's dummy video driver, so no display
// is needed), driven from the loop's clock, which it reads once a turn: the
// shape of the picture in a landscape window, the full-screen keys and the
// setting that keeps the choice, the pause veil and the paused sound while
// the window has no focus, and textures uploaded again when the window grows.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/app_hooks.h"
#include "engine/backend/desktop_runner.h"
#include "engine/backend/window_fit.h"
#include "engine/input/event_dispatcher.h"
#include "engine/media/shared_files.h"
#include "engine/media/texture.h"
#include "engine/scene/color_layer.h"
#include "engine/scene/sprite.h"
#include "engine/stage/stage.h"
#include "engine/store/shared_settings.h"
#include "tests/engine/media_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

// One simulated frame of a sixtieth of a second: the scene asks for this frame interval and the
// clock in `run` moves on by the same amount each turn, so nothing here depends on real time.
constexpr double kStep = 1.0 / 60;

// A window wider than 3:4 keeps its height and gets a frame of 3/4 of it: 1080 * 3 / 4 = 810. A
// window of 3:4 or narrower is returned as it is, and an empty window gives an empty frame.
TEST(WindowFit, ALandscapeWindowShowsThePortraitGameBetweenBars) {
    struct Case {
        eng::Size window, frame;
    };
    const std::vector<Case> cases = {
        {{1920, 1080}, {810, 1080}},  // wider than 3:4: pillarboxed
        {{1152, 648}, {486, 648}},    //
        {{1000, 1000}, {750, 1000}},  // square
        {{768, 1024}, {768, 1024}},   // 3:4 itself
        {{360, 640}, {360, 640}},     // taller: the window's own shape
        {{0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::pillarboxedFrame(c.window), c.frame) << c.window.width << "x" << c.window.height;
    }
    // Grown to a window: one side fills it, in whole pixels.
    EXPECT_EQ(eng::fittedFrame({486, 648}, {1280, 1024}), (eng::Size{768, 1024}));
    // The smaller of the two side ratios decides. For 388 x 691 in 1280 x 1024 they are 3.30 and
    // 1.482, so the height fills and the width is 388 * 1.482 = 574.98, rounded to 575. In 200 x
    // 2000 the width decides: 691 * 200 / 388 = 356.2, so 356.
    EXPECT_EQ(eng::fittedFrame({388, 691}, {388, 691}), (eng::Size{388, 691}));
    EXPECT_EQ(eng::fittedFrame({388, 691}, {1280, 1024}), (eng::Size{575, 1024}));
    EXPECT_EQ(eng::fittedFrame({388, 691}, {200, 2000}), (eng::Size{200, 356}));
}

// A scene of a red box and a picture of 400 x 400 pixels on a black ground;
// each turn of the loop calls `turn` with the turn's number.
class WindowHooks : public eng::AppHooks {
public:
    // Builds the scene once the runner has started. The view and the design resolution are set
    // before the content scale is read, as that scale follows from both and decides the size at
    // which textures are uploaded.
    void launched() override {
        eng::Stage& stage = eng::sharedStage();
        stage.openView("window test");
        stage.setDesignResolution({768, 1165});
        stage.setFrameInterval(kStep);
        eng::sharedTextures().setDrawScale(stage.contentScale());
        eng::Scene* scene = eng::Scene::create();
        eng::Layer* layer = eng::Layer::create();
        scene->addChild(layer);
        eng::ColorLayer* box = eng::ColorLayer::create({200, 40, 40, 255});
        box->setContentSize({100, 100});
        box->setPosition(40, 40);
        layer->addChild(box);
        eng::Sprite* picture = eng::Sprite::create();
        picture->setTextureFile("picture.png");
        picture->setPosition(500, 300);
        layer->addChild(picture);
        // As a loading screen does: on the screen from the first frame.
        eng::sharedTextures().uploadAll();
        eng::KeyListener* keys = eng::KeyListener::create();
        // Presses and releases go into the same list, so an empty list proves that neither half of
        // a key stroke reached the game.
        keys->onKeyPressed = [this](eng::KeyCode k, eng::InputEvent&) { keysHeard.push_back(k); };
        keys->onKeyReleased = [this](eng::KeyCode k, eng::InputEvent&) { keysHeard.push_back(k); };
        eng::sharedInput().addKeyListener(keys, layer);
        stage.runScene(scene);
    }
    // Stopping the loop here is what holds the stage's frame count still while the window is away;
    // `enteredForeground` starts it again.
    void enteredBackground() override {
        ++backgrounds;
        eng::sharedStage().stopLoop();
    }
    void enteredForeground() override { eng::sharedStage().startLoop(); }

    std::vector<eng::KeyCode> keysHeard;
    int backgrounds = 0;
};

// Finds the window by trying SDL's ids from 1 up, since the runner does not hand it out and a
// later run may get another id. Gives null when no window has an id below 256.
SDL_Window* theWindow() {
    for (Uint32 id = 1; id < 256; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

// SDL copies the event into its queue, so the address of the parameter need not outlive the call.
void push(SDL_Event e) { SDL_PushEvent(&e); }

// Queues the notice alone: the window itself neither loses focus nor changes size through it. The
// id ties the event to the window under test.
void pushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    e.window.windowID = SDL_GetWindowID(theWindow());
    push(e);
}

// Sends a whole stroke, down and then up, with the same modifiers on both, so that a test can see
// whether either half leaks through to the game.
void pushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.windowID = SDL_GetWindowID(theWindow());
        push(e);
    }
}

// SDL's desktop full-screen flag is made of more than one bit and shares one with the plain
// full-screen flag, so the whole mask is compared; a test for non-zero would take either mode.
// False when there is no window.
bool isFullscreen() {
    SDL_Window* w = theWindow();
    return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

class WindowTest : public ::testing::Test {
protected:
    // The drivers are named before `run` starts SDL, which reads these variables when it opens
    // video and sound. Picture and settings live in the test's scratch folder, so no test sees the
    // choice kept by another.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 40, 80, 220, 255));
        ASSERT_EQ(IMG_SavePNG(picture, (root / "picture.png").c_str()), 0);
        SDL_FreeSurface(picture);
        eng::setSharedResourceRoot(root.string());
        eng::openSharedSettings((root / "data").string());
    }
    void TearDown() override { eng::openSharedSettings(""); }

    // Runs the loop until `turn` returns false (or 600 turns), one step a turn.
    void run(std::function<bool(long)> turn, eng::Size screen = {360, 640}, bool fullscreen = false) {
        eng::DesktopConfig config;
        config.screen = screen;
        config.maxFrames = 600;
        config.fullscreen = fullscreen;
        long turns = 0;
        double now = 0;
        // The loop reads its clock once a turn, which makes the clock the place to run the test's
        // step. Turns count from 0, and time moves on by one step even in the turn that asks to
        // quit. The locals captured by reference outlive the loop, as `runDesktop` returns before
        // they go.
        config.clock = [&] {
            if (!turn(turns++)) eng::sharedStage().requestQuit();
            return now += kStep;
        };
        EXPECT_EQ(eng::runDesktop(hooks, config), 0);
    }

    ScratchFolder root;
    WindowHooks hooks;
};

TEST_F(WindowTest, ALandscapeScreenGetsThePortraitShape) {
    eng::Size visible, logical;
    int windowW = 0, windowH = 0;
    run(
        [&](long turn) {
            // Turns 0 to 2 let the window and its first frames settle before anything is measured.
            if (turn < 3) return true;
            visible = eng::sharedStage().visibleSize();
            int w = 0, h = 0;
            SDL_RenderGetLogicalSize(SDL_GetRenderer(theWindow()), &w, &h);
            logical = {float(w), float(h)};
            SDL_GetWindowSize(theWindow(), &windowW, &windowH);
            return false;
        },
        {1920, 1080});
    EXPECT_GT(windowW, windowH) << "the window keeps the shape asked for";
    // The visible width is the design's 768 units. At 3:4 the height is 768 * 4 / 3 = 1024 units,
    // and the 2 units of slack below allow for a frame cut to whole pixels.
    EXPECT_NEAR(visible.width, 768, 1e-3);
    EXPECT_GE(visible.height, 768 * 4 / 3.0f - 2) << "the game's own shape, never a strip";
    EXPECT_EQ(logical.height, float(windowH));
    EXPECT_LT(logical.width, float(windowW)) << "bars at the sides";
}

TEST_F(WindowTest, F11AndAltEnterSwitchTheFullScreenAndTheLastChoiceIsKept) {
    std::vector<bool> seen;
    run([&](long turn) {
        // The state is read before the key of the same turn is pushed, so each entry shows the
        // effect of the key before it: off at the start, on after F11, off after Alt+Enter. The
        // third key, at turn 8, leaves the full screen on, hence the 1 kept in the settings.
        if (turn == 2 || turn == 5 || turn == 8) seen.push_back(isFullscreen());
        if (turn == 2) pushKey(SDLK_F11);
        if (turn == 5) pushKey(SDLK_RETURN, KMOD_LALT);
        if (turn == 8) pushKey(SDLK_F11);
        return turn < 11;
    });
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(hooks.keysHeard.empty()) << "the switch keys are the window's, not the game's";
    // The fallback of -1 differs from both stored values, so a setting that was never written
    // fails the check instead of passing as off.
    EXPECT_EQ(eng::sharedSettings().getInt(eng::kFullscreenSetting, -1), 1);

    // The next start takes the choice kept in the file.
    eng::openSharedSettings((root / "data").string());
    bool startedFull = false;
    run([&](long turn) {
        // Overwritten each turn, so what remains is the state of the last turn, after the F11 of
        // turn 2. Ending off proves that the run began on the full screen: from a plain window the
        // same key would have ended on.
        startedFull = isFullscreen();
        if (turn == 2) pushKey(SDLK_F11);
        return turn < 4;
    });
    EXPECT_TRUE(startedFull == false) << "F11 took it back out";
    eng::openSharedSettings((root / "data").string());
    EXPECT_EQ(eng::sharedSettings().getInt(eng::kFullscreenSetting, -1), 0);
    bool firstTurnFull = false;
    run([&](long turn) {
        if (turn == 1) firstTurnFull = isFullscreen();
        return turn < 2;
    });
    EXPECT_FALSE(firstTurnFull);
    // --fullscreen starts on the full screen whatever was kept.
    run(
        [&](long turn) {
            // The variable comes in false from the run before and the kept setting is 0, so a true
            // here can come from the `fullscreen` argument alone.
            if (turn == 1) firstTurnFull = isFullscreen();
            return turn < 2;
        },
        {360, 640}, true);
    EXPECT_TRUE(firstTurnFull);
}

TEST_F(WindowTest, TheGameAsksForTheFullScreenThroughTheStageAndItIsKept) {
    std::vector<bool> asked, seen;
    run([&](long turn) {
        eng::Stage& stage = eng::sharedStage();
        if (turn == 2) {
            EXPECT_TRUE(stage.canSwitchFullscreen());
            stage.setFullscreen(true);
            // Read in the same turn as the request, while the window's own flag is looked at two
            // turns later, when the change has had time to reach it.
            asked.push_back(stage.isFullscreen());
        }
        if (turn == 4) {
            seen.push_back(isFullscreen());
            stage.setFullscreen(false);
        }
        if (turn == 6) seen.push_back(isFullscreen());
        return turn < 7;
    });
    EXPECT_EQ(asked, std::vector<bool>{true}) << "known at once, before the window follows";
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(eng::sharedSettings().getInt(eng::kFullscreenSetting, -1), 0);
}

TEST_F(WindowTest, WithoutFocusThePlayAndTheSoundPauseUnderAVeil) {
    const std::string veiled = (root / "veiled.png").string();
    const std::string clear = (root / "clear.png").string();
    long stepsAtLoss = -1, stepsLater = -1;
    // Each flag starts at the value that fails its check, so a turn that is never reached cannot
    // pass for a good result.
    bool musicPausedAway = false, musicPausedBack = true;
    run([&](long turn) {
        eng::Stage& stage = eng::sharedStage();
        if (turn == 3) eng::requestScreenshot(clear);
        if (turn == 5) pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        if (turn == 7) {
            // Taken two turns after the focus loss was queued, when the pause is in force. The
            // count at turn 12 must equal it, although the exposed event at turn 9 has the window
            // drawn again in between.
            stepsAtLoss = long(stage.frameCount());
            musicPausedAway = Mix_PausedMusic() == 1;
            eng::requestScreenshot(veiled);
        }
        // Covered by another window and shown again: the veil comes back too.
        if (turn == 9) pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
        if (turn == 12) {
            stepsLater = long(stage.frameCount());
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        }
        if (turn == 15) musicPausedBack = Mix_PausedMusic() == 1;
        // Does not ask to quit while the loop is still stopped, so the run ends after the return
        // to the foreground has been handled.
        return turn < 20 || !stage.isLoopRunning();
    });
    EXPECT_EQ(hooks.backgrounds, 1);
    EXPECT_EQ(stepsAtLoss, stepsLater) << "no frames while away";
    EXPECT_TRUE(musicPausedAway);
    EXPECT_FALSE(musicPausedBack) << "focus back resumes the music";
    ASSERT_TRUE(std::filesystem::exists(clear) && std::filesystem::exists(veiled));
    // The red box, dimmed; the pause sign's left bar, light, in the middle.
    int w = 0, h = 0;
    SDL_Surface* shot = IMG_Load(veiled.c_str());
    // Stops the test here, because the size is read from the surface next.
    ASSERT_NE(shot, nullptr);
    w = shot->w;
    h = shot->h;
    SDL_FreeSurface(shot);
    // The box covers 40 to 140 units each way, so 90 is its middle. Heights count up from the
    // bottom in the scene and down from the top in the picture, hence `h` less the height. The
    // box's 50 units to each side absorb rounding and a visible height other than 1165.
    const SDL_Color boxBefore = pixelAt(clear, w * 90 / 768, h - h * 90 / 1165);
    const SDL_Color boxAfter = pixelAt(veiled, w * 90 / 768, h - h * 90 / 1165);
    EXPECT_GT(boxBefore.r, 150);
    // Less than about half the red may be left: a box of 200 before must read below 110 under the
    // veil.
    EXPECT_LT(boxAfter.r, boxBefore.r / 2 + 10);
    // The bar is sought 9 % of the width left of the centre: in a shot 360 wide that is column 180
    // - 32 = 148. A sum above 600 of 765 means a light colour, over 200 a channel on average.
    const SDL_Color bar = pixelAt(veiled, w / 2 - int(float(w) * 0.09f), h / 2);
    EXPECT_GT(bar.r + bar.g + bar.b, 600);
}

TEST_F(WindowTest, AGrowingWindowUploadsTheTexturesAgainAtTheirNewSize) {
    int widthBefore = 0, widthAfter = 0;
    float scaleBefore = 0, scaleAfter = 0;
    eng::Size visibleBefore, visibleAfter;
    long grewAt = -1;
    run([&](long turn) {
        eng::Texture* t = eng::sharedTextures().get("picture.png");
        eng::Stage& stage = eng::sharedStage();
        // Runs once, in the first turn that finds the picture uploaded, because `grewAt` is set
        // here. The values before the change are read ahead of the resize.
        if (grewAt < 0 && t->uploadedWidth() > 0) {
            grewAt = turn;
            widthBefore = t->uploadedWidth();
            scaleBefore = stage.contentScale();
            visibleBefore = stage.visibleSize();
            int w = 0, h = 0;
            SDL_GetWindowSize(theWindow(), &w, &h);
            SDL_SetWindowSize(theWindow(), w * 2, h * 2);
            // Pushed by hand so that the runner hears of the new size whatever the video driver
            // reports itself.
            pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
        }
        // Three turns leave time for the event to be handled and the textures to be uploaded
        // again.
        if (grewAt >= 0 && turn == grewAt + 3) {
            widthAfter = t->uploadedWidth();
            scaleAfter = stage.contentScale();
            visibleAfter = stage.visibleSize();
            return false;
        }
        return true;
    });
    ASSERT_GE(grewAt, 0) << "the picture was uploaded";
    ASSERT_LT(scaleBefore, 0.9f) << "the window starts smaller than the design";
    EXPECT_NEAR(widthBefore, 400 * scaleBefore, 1.5);
    EXPECT_NEAR(scaleAfter, 2 * scaleBefore, 0.01);
    // Uploads follow the scale but stop at the picture's own 400 pixels. From a scale of 0.4 the
    // width goes from 160 to 320; from 0.6 it goes from 240 to 400, not 480.
    EXPECT_NEAR(widthAfter, 400 * std::min(scaleAfter, 1.0f), 1.5) << "sharp at the new size";
    // Both sides doubled, so the shape and with it the visible height in units stay as they were,
    // but for whole-pixel rounding.
    EXPECT_NEAR(visibleAfter.height, visibleBefore.height, 2) << "the layout made at the start holds";
}

}  // namespace
