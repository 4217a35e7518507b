// Keys and a game controller reaching the key listeners through the window's
// loop (SDL's dummy video driver), the controller one of SDL's own virtual
// joysticks plugged in and out while the loop runs.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/app_hooks.h"
#include "engine/backend/desktop_runner.h"
#include "engine/input/event_dispatcher.h"
#include "engine/stage/stage.h"

namespace {

// Used both as the stage's frame interval and as the step of the made-up clock, so the two agree.
constexpr double kStep = 1.0 / 60;

// There is no default case, so a compiler that warns about unhandled enumerators points here when
// a key code is added.
std::string name(eng::KeyCode k) {
    switch (k) {
        case eng::KeyCode::Back: return "Back";
        case eng::KeyCode::Enter: return "Enter";
        case eng::KeyCode::Space: return "Space";
        case eng::KeyCode::AimLeft: return "AimLeft";
        case eng::KeyCode::AimRight: return "AimRight";
        case eng::KeyCode::Up: return "Up";
        case eng::KeyCode::Down: return "Down";
        case eng::KeyCode::Swap: return "Swap";
        case eng::KeyCode::Previous: return "Previous";
        case eng::KeyCode::Pause: return "Pause";
        case eng::KeyCode::Other: return "Other";
    }
    return "?";
}

// The event starts zeroed, so its scancode and repeat count are 0, and only the keycode and the
// modifiers tell one key from another. SDL copies the event into its queue, so the local may go
// out of scope.
void pushKey(SDL_Keycode key, bool down, Uint16 modifiers = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = modifiers;
    SDL_PushEvent(&e);
}

// A scene whose key listener writes down what arrives; `onFrame` runs in
// every frame's timers with the frame number.
class KeyHooks : public eng::AppHooks {
public:
    // The log is kept by reference and must outlive the hooks; the test declares it first.
    KeyHooks(std::string& log, std::function<void(long)> onFrame) : log_(log), onFrame_(std::move(onFrame)) {}
    // Builds the smallest scene that can hear keys: one layer, with the listener registered on it
    // and the timer running on it. Presses are logged as the name with +, releases with -, each
    // followed by a space.
    void launched() override {
        eng::Stage& stage = eng::sharedStage();
        stage.openView("input test");
        stage.setDesignResolution({360, 640});
        stage.setFrameInterval(kStep);
        eng::Scene* scene = eng::Scene::create();
        eng::Layer* layer = eng::Layer::create();
        scene->addChild(layer);
        eng::KeyListener* keys = eng::KeyListener::create();
        keys->onKeyPressed = [this](eng::KeyCode k, eng::InputEvent&) { log_ += name(k) + "+ "; };
        keys->onKeyReleased = [this](eng::KeyCode k, eng::InputEvent&) { log_ += name(k) + "- "; };
        eng::sharedInput().addKeyListener(keys, layer);
        // The counter is shared because the timer's function outlives this method and may be
        // copied. It is raised before the call, so the first frame is number 1.
        auto frame = std::make_shared<long>(0);
        layer->callEvery([this, frame](float) { onFrame_(++*frame); }, 0, "every frame");
        stage.runScene(scene);
    }
    void enteredBackground() override {}
    void enteredForeground() override {}

private:
    // Written by the listener and also by the test, which puts "| " between the stages.
    std::string& log_;
    std::function<void(long)> onFrame_;
};

// The test is a script driven by frame numbers: keys at frame 2, the pad plugged in at 4, used
// from 6 to 12 and pulled out at 14. The log is then cut at its marks and each stage compared.
TEST(DesktopInput, KeysAndAControllerPluggedInWhileRunningReachTheListeners) {
    // Set before runDesktop, so that no real screen or sound device is needed.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Leaves out SDL's HIDAPI joystick drivers; the pad used here is a virtual one.
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    // SDL keeps controller events from a window without the keyboard focus,
    // and the dummy driver's window never has it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    std::string log;
    // The device index that attaching returns, needed again for detaching. It differs from the
    // instance id, which `set` looks up from it.
    int pad = -1;
    SDL_Joystick* joystick = nullptr;
    auto set = [&](SDL_GameControllerButton b, bool down) {
        // This lookup finds only joysticks that are already open, and the test opens none itself.
        // A null therefore means the loop has not picked up the pad, which it was given from frame
        // 4 to frame 6 to do.
        if (!joystick) joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad));
        ASSERT_NE(joystick, nullptr) << "the loop opened the pad";
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
    };
    KeyHooks hooks(log, [&](long frame) {
        switch (frame) {
            case 2:
                // Nine keys, each pressed and released at once, in the order of the expected
                // keyboard text: left arrow gives AimLeft, d AimRight, s Down, and so on to escape
                // for Back.
                for (SDL_Keycode k :
                     {SDLK_LEFT, SDLK_d, SDLK_UP, SDLK_s, SDLK_TAB, SDLK_p, SDLK_RETURN, SDLK_SPACE, SDLK_ESCAPE}) {
                    pushKey(k, true);
                    pushKey(k, false);
                }
                // Tab once more, now with Shift, which must arrive as Previous where plain Tab
                // gave Swap.
                pushKey(SDLK_TAB, true, KMOD_LSHIFT);
                pushKey(SDLK_TAB, false, KMOD_LSHIFT);
                break;
            case 4:
                log += "| ";
                pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
                ASSERT_GE(pad, 0) << SDL_GetError();
                break;
            // Press and release are put in different frames because SDL reads a virtual joystick's
            // state when it updates. Both within one frame would leave nothing changed to report.
            case 6: set(SDL_CONTROLLER_BUTTON_A, true); break;
            case 7: set(SDL_CONTROLLER_BUTTON_A, false); break;
            case 8: set(SDL_CONTROLLER_BUTTON_X, true); break;
            case 9: set(SDL_CONTROLLER_BUTTON_X, false); break;
            // Start, B and the leaning stick are never let go, so that three keys are still held
            // when the pad is pulled out.
            case 10: set(SDL_CONTROLLER_BUTTON_START, true); break;
            case 11: set(SDL_CONTROLLER_BUTTON_B, true); break;
            // Relies on `joystick` having been found by the button calls of the frames before.
            case 12: SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -30000); break;
            case 14:
                log += "| ";
                SDL_JoystickDetachVirtual(pad);
                break;
            default: break;
        }
    });
    eng::DesktopConfig config;
    config.screen = {360, 640};
    // Ends the loop by itself, leaving a few frames after the pad is pulled out at 14 for the
    // releases to arrive.
    config.maxFrames = 20;
    double now = 0;
    // Each reading moves time on by one step, so the run does not depend on the speed of the
    // machine.
    config.clock = [&] { return now += kStep; };
    ASSERT_EQ(eng::runDesktop(hooks, config), 0);
    const std::string keyboard =
        "AimLeft+ AimLeft- AimRight+ AimRight- Up+ Up- Down+ Down- Swap+ Swap- Pause+ Pause- Enter+ Enter- Space+ "
        "Space- "
        "Back+ Back- Previous+ Previous- ";
    const std::string pads = "Enter+ Enter- Swap+ Swap- Pause+ Back+ AimLeft+ ";
    // The last mark is the one written just before unplugging, so everything in front of it is the
    // keyboard and pad stages, in exact order.
    ASSERT_EQ(log.substr(0, log.rfind("| ")), keyboard + "| " + pads);
    // Pulled out: everything it held lets go.
    const std::string unplugged = log.substr(log.rfind("| ") + 2);
    // The three releases are looked for one by one, as their order is left open.
    for (const char* up : {"AimLeft-", "Pause-", "Back-"}) EXPECT_NE(unplugged.find(up), std::string::npos) << up;
    // Unplugging may only release keys; a + here would be a press nobody made.
    EXPECT_EQ(unplugged.find('+'), std::string::npos) << unplugged;
}

}  // namespace
