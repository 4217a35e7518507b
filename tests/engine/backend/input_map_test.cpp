// Keyboard keys, controller buttons and the stick as the game's key codes,
// and the controllers themselves through SDL's virtual joystick.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/game_pads.h"
#include "engine/backend/input_map.h"

namespace {

using eng::KeyCode;

// Comparing by name makes a failed check print the key in words.
std::string name(KeyCode k) {
    switch (k) {
        case KeyCode::Back: return "Back";
        case KeyCode::Enter: return "Enter";
        case KeyCode::Space: return "Space";
        case KeyCode::AimLeft: return "AimLeft";
        case KeyCode::AimRight: return "AimRight";
        case KeyCode::Up: return "Up";
        case KeyCode::Down: return "Down";
        case KeyCode::Swap: return "Swap";
        case KeyCode::Previous: return "Previous";
        case KeyCode::Pause: return "Pause";
        case KeyCode::Other: return "Other";
    }
    return "?";
}

// Every keycode SDL has: the printable ones are their characters, the others
// their scancodes under SDL's mask.
std::vector<SDL_Keycode> everyKeycode() {
    std::vector<SDL_Keycode> keys;
    // Characters 1 to 127; the loop after it adds keys without a character, such as arrows and
    // function keys.
    for (SDL_Keycode c = 1; c < 128; ++c) keys.push_back(c);
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) keys.push_back(SDL_SCANCODE_TO_KEYCODE(SDL_Scancode(s)));
    return keys;
}

std::vector<KeyCode> everyAction() {
    std::vector<KeyCode> actions;
    // Depends on Other being the last enumerator and on the values running from 0 without gaps. An
    // action added after Other would not be checked.
    for (int k = 0; k < int(KeyCode::Other); ++k) actions.push_back(KeyCode(k));
    return actions;
}

TEST(InputMap, EveryActionHasAKeyAndTheWindowsOwnKeysAreNone) {
    std::set<std::string> reached;
    // Every key is tried plain and with Shift, since Shift can turn a key into another action. The
    // set then holds all that the keyboard can reach.
    for (SDL_Keycode key : everyKeycode()) {
        reached.insert(name(eng::keyForKeyboard(key)));
        reached.insert(name(eng::keyForKeyboard(key, KMOD_LSHIFT)));
    }
    for (KeyCode action : everyAction()) EXPECT_EQ(reached.count(name(action)), 1u) << name(action) << " has no key";
    // The right Shift counts like the left one used in the loop, while Ctrl leaves Tab as it is.
    EXPECT_EQ(name(eng::keyForKeyboard(SDLK_TAB, KMOD_RSHIFT)), "Previous");
    EXPECT_EQ(name(eng::keyForKeyboard(SDLK_TAB, KMOD_CTRL)), "Swap");
    // Full screen (F11, Alt+Enter) and the screenshot (F12) are the window's.
    for (SDL_Keycode key : {SDLK_F11, SDLK_F12, SDLK_LALT, SDLK_RALT})
        EXPECT_EQ(name(eng::keyForKeyboard(key)), "Other") << SDL_GetKeyName(key);
}

// A pad fires with the action Enter gives; Space, the keyboard's second fire
// key, needs no button of its own.
TEST(InputMap, AControllerGivesEveryActionButTheSecondFireKey) {
    // Buttons without an action return nothing and are left out, so the set holds only what a
    // pad's buttons can give.
    std::set<std::string> reached;
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
        if (const std::optional<KeyCode> key = eng::keyForControllerButton(SDL_GameControllerButton(button)))
            reached.insert(name(*key));
    for (KeyCode action : everyAction())
        EXPECT_EQ(reached.count(name(action)), action == KeyCode::Space ? 0u : 1u) << name(action);
    EXPECT_EQ(reached.count("Other"), 0u) << "a button means an action or nothing";
    EXPECT_EQ(eng::keyForControllerButton(SDL_CONTROLLER_BUTTON_INVALID), std::nullopt);
}

TEST(InputMap, TheStickLeansPastTheEngagePointAndStopsInTheDeadZone) {
    // `before` is the lean so far, -1, 0 or 1, and `lean` the one expected after the stick reports
    // `value`.
    struct Case {
        Sint16 value;
        int before, lean;
    };
    // A lean starts at 14000 and lasts until the value is back at 8000: 13999 gives 0 from rest
    // but 1 when already leaning, and 8001 still holds. From a right lean, -20000 goes straight to
    // the left, while -9000 is short of the engage point there and gives 0.
    const Case table[] = {
        {0, 0, 0},       {7999, 0, 0},    {13999, 0, 0}, {14000, 0, 1},  {-14000, 0, -1}, {32767, 0, 1},
        {-32768, 0, -1}, {13999, 1, 1},   {8001, 1, 1},  {8000, 1, 0},   {-8001, -1, -1}, {-8000, -1, 0},
        {0, 1, 0},       {-20000, 1, -1}, {-9000, 1, 0}, {20000, -1, 1},
    };
    for (const Case& c : table) EXPECT_EQ(eng::stickLean(c.value, c.before), c.lean) << c.value << " from " << c.before;
}

// A controller made by SDL itself, plugged in and out while the pads listen.
class VirtualPad : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Each key the pads send is added to `sent_` as its name with + or -, which the tests then
        // read as text.
        pads_ =
            std::make_unique<eng::GamePads>([this](KeyCode k, bool down) { sent_ += name(k) + (down ? "+ " : "- "); });
    }
    void TearDown() override {
        // The pads go before SDL_Quit, while SDL is still running, and while `sent_`, which their
        // callback writes to, still exists.
        pads_.reset();
        SDL_Quit();
    }
    // Returns the device index, which detaching needs. The pump comes before the lookup, because
    // SDL finds a joystick by instance id only once it is open, and it is the pads that open it on
    // hearing of it.
    int plugIn() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        pump();
        joystick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        return index;
    }
    // The update turns the virtual joystick's new state into events, and the loop hands every
    // waiting event to the pads. Without it a changed button or axis would not reach them.
    void pump() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads_->handle(e);
    }
    void button(SDL_GameControllerButton b, bool down) {
        // Pumped after every change, so that a press and the release after it are seen as two
        // changes.
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
        pump();
    }
    void stick(Sint16 x) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x);
        pump();
    }
    void stickY(Sint16 y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, y);
        pump();
    }
    // Empties the record as it returns it, so each check sees only what came since the one before.
    std::string sent() { return std::exchange(sent_, ""); }
    // Used where the order of the keys is left open, as when several are let go together.
    static std::string sorted(const std::string& words) {
        std::vector<std::string> list;
        std::istringstream in(words);
        for (std::string w; in >> w;) list.push_back(w);
        std::sort(list.begin(), list.end());
        std::string out;
        for (const std::string& w : list) out += w + " ";
        return out;
    }

    std::unique_ptr<eng::GamePads> pads_;
    SDL_Joystick* joystick_ = nullptr;
    std::string sent_;
};

TEST_F(VirtualPad, ButtonsAndTheStickArriveAsKeysAndUnpluggingLetsGo) {
    const int index = plugIn();
    ASSERT_EQ(pads_->connected(), 1u);
    ASSERT_NE(joystick_, nullptr) << "the pads opened it";
    button(SDL_CONTROLLER_BUTTON_A, true);
    button(SDL_CONTROLLER_BUTTON_A, false);
    button(SDL_CONTROLLER_BUTTON_X, true);
    button(SDL_CONTROLLER_BUTTON_B, true);
    button(SDL_CONTROLLER_BUTTON_START, true);
    button(SDL_CONTROLLER_BUTTON_Y, true);
    // Y is pressed last and adds nothing to the text. X, B, Start and Y stay down from here until
    // the pad is pulled out.
    EXPECT_EQ(sent(), "Enter+ Enter- Swap+ Back+ Pause+ ");

    stick(-5000);
    EXPECT_EQ(sent(), "") << "inside the dead zone";
    stick(-30000);
    // -10000 alone would not start a lean, but it is still outside the dead zone of 8000, so the
    // lean begun at -30000 goes on and no second press is sent.
    stick(-10000);
    EXPECT_EQ(sent(), "AimLeft+ ");
    // The d-pad the same way while the stick leans: still one key held.
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    // The stick returns to the middle while the d-pad still points left, so the key stays held. It
    // is released only when the last of its two sources lets go.
    stick(0);
    EXPECT_EQ(sent(), "");
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_EQ(sent(), "AimLeft- ");
    stick(30000);
    EXPECT_EQ(sent(), "AimRight+ ");
    // Up and down the same way, the stick's y growing downwards.
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    // The stick takes over from the d-pad here: neither its lean nor the button's release changes
    // anything, and a single Up+ is sent for all three steps.
    stickY(-30000);
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    EXPECT_EQ(sent(), "Up+ ");
    stickY(0);
    stickY(30000);
    EXPECT_EQ(sent(), "Up- Down+ ");
    button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    EXPECT_EQ(sent(), "Previous+ Previous- ");

    // Pulled out while leaning right with buttons down: everything held lets go.
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    // Delivers the removal to the pads, which answer it with the releases.
    pump();
    EXPECT_EQ(pads_->connected(), 0u);
    // One release for each key still held: B, Start, X, the stick's lean to the right and its lean
    // downwards. A and the left shoulder were let go before and must not appear.
    EXPECT_EQ(sorted(sent()), "AimRight- Back- Down- Pause- Swap- ");

    // Plugged in again, it works again.
    plugIn();
    EXPECT_EQ(pads_->connected(), 1u);
    button(SDL_CONTROLLER_BUTTON_A, true);
    // Only the new press arrives, so nothing held on the pad that was pulled out carries over to
    // the new one.
    EXPECT_EQ(sent(), "Enter+ ");
}

}  // namespace
