/*
 * Turns SDL controller events into key presses and releases for one callback. handle() looks up
 * the pad by its instance id; stick and d-pad events change that pad's stored state, after which
 * sendLean() merges the states of all pads and sends only what changed in the merged result.
 * Buttons outside the d-pad skip that state and go straight to the callback.
 */
#include "engine/backend/game_pads.h"

#include "engine/backend/input_map.h"
#include "engine/base/log.h"

namespace eng {

GamePads::GamePads(Send send) : send_(std::move(send)) {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) logWarning("no game controllers: %s", SDL_GetError());
    // Pads already plugged in arrive as added events too.
}

// Controllers are closed while the subsystem still runs. SDL counts subsystem starts, so only a
// start that succeeded is paired with a quit.
GamePads::~GamePads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The added event carries a device index, which shifts as pads come and go, while later events
// carry the instance id. So the pad is opened by the one and kept under the other.
void GamePads::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        logWarning("cannot open game controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL may report a pad twice (plugged in before start-up and as an event).
    if (pads_.count(id)) {
        // SDL counts how often a controller is opened, so this gives back only the second opening
        // and the pad already in the map stays usable.
        SDL_GameControllerClose(controller);
        return;
    }
    pads_[id].controller = controller;
}

void GamePads::close(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    // The pad is erased first so that its lean no longer counts. A direction that another pad
    // still holds stays pressed.
    sendLean();
}

void GamePads::sendLean() {
    bool left = false, right = false, up = false, down = false;
    for (const auto& [id, pad] : pads_) {
        left = left || pad.stickX < 0 || pad.padLeft;
        right = right || pad.stickX > 0 || pad.padRight;
        up = up || pad.stickY < 0 || pad.padUp;
        down = down || pad.stickY > 0 || pad.padDown;
    }
    // Compares the merged direction with what was last sent. With left held on a d-pad and on a
    // second pad's stick, letting go of one leaves `left` true and sends nothing; letting go of
    // the other sends the single release.
    auto send = [this](KeyCode key, bool now, bool& held) {
        if (now != held) send_(key, now);
        held = now;
    };
    send(KeyCode::AimLeft, left, leftHeld_);
    send(KeyCode::AimRight, right, rightHeld_);
    send(KeyCode::Up, up, upHeld_);
    send(KeyCode::Down, down, downHeld_);
}

bool* GamePads::Pad::dpad(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return &padLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return &padRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return &padUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return &padDown;
        default: return nullptr;
    }
}

bool GamePads::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which); return true;
        case SDL_CONTROLLERAXISMOTION: {
            const bool across = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
            if (!across && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return true;
            auto it = pads_.find(e.caxis.which);
            if (it == pads_.end()) return true;
            // The stored lean is also the starting point for stickLean(), whose answer depends on
            // it, so each axis of each pad keeps its own.
            int& lean = across ? it->second.stickX : it->second.stickY;
            lean = stickLean(e.caxis.value, lean);
            sendLean();
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = pads_.find(e.cbutton.which);
            if (it == pads_.end()) return true;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const auto button = SDL_GameControllerButton(e.cbutton.button);
            // D-pad buttons are caught here, so the d-pad cases of keyForControllerButton() are
            // not reached from this path.
            if (bool* held = it->second.dpad(button)) {
                *held = down;
                sendLean();
            } else if (std::optional<KeyCode> key = keyForControllerButton(button)) {
                send_(*key, down);
            }
            return true;
        }
        // Claimed without effect, so that the caller does not take them for events of another
        // kind.
        case SDL_CONTROLLERDEVICEREMAPPED:
        case SDL_CONTROLLERTOUCHPADDOWN:
        case SDL_CONTROLLERTOUCHPADMOTION:
        case SDL_CONTROLLERTOUCHPADUP:
        case SDL_CONTROLLERSENSORUPDATE: return true;
        default: return false;
    }
}

}  // namespace eng
