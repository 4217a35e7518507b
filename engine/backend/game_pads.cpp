/*
 * Turns SDL controller events into KeyCode presses and releases passed to send_. handle() routes
 * each event: added and removed pads go to open() and close(), which keep pads_ keyed by instance
 * id, while stick and d-pad changes are stored in the pad's entry and then merged over all pads by
 * sendLean(). Other mapped buttons go straight to send_, without merging between pads.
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

GamePads::~GamePads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    // SDL counts subsystem starts, so the quit is matched to a start that succeeded.
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamePads::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        logWarning("cannot open game controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    // Added events carry a device index, which can shift as pads come and go; later events name
    // the pad by this instance id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL may report a pad twice (plugged in before start-up and as an event).
    if (pads_.count(id)) {
        // SDL counts opens of a controller, so this drops the extra one and the stored handle
        // stays valid.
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
    // Must follow the erase: the merge then leaves this pad out, and a lean it alone held is
    // released.
    sendLean();
}

void GamePads::sendLean() {
    bool left = false, right = false;
    for (const auto& [id, pad] : pads_) {
        left = left || pad.stick < 0 || pad.padLeft;
        right = right || pad.stick > 0 || pad.padRight;
    }
    // Sends changes alone: with one pad's stick and another's d-pad both left, centring the stick
    // leaves left true and nothing is sent.
    if (left != leftHeld_) send_(KeyCode::AimLeft, left);
    if (right != rightHeld_) send_(KeyCode::AimRight, right);
    leftHeld_ = left;
    rightHeld_ = right;
}

bool GamePads::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which); return true;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return true;
            auto it = pads_.find(e.caxis.which);
            if (it == pads_.end()) return true;
            it->second.stick = stickLean(e.caxis.value, it->second.stick);
            sendLean();
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = pads_.find(e.cbutton.which);
            if (it == pads_.end()) return true;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const auto button = SDL_GameControllerButton(e.cbutton.button);
            if (button == SDL_CONTROLLER_BUTTON_DPAD_LEFT || button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
                (button == SDL_CONTROLLER_BUTTON_DPAD_LEFT ? it->second.padLeft : it->second.padRight) = down;
                sendLean();
            } else if (std::optional<KeyCode> key = keyForControllerButton(button)) {
                send_(*key, down);
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMAPPED:
        case SDL_CONTROLLERTOUCHPADDOWN:
        case SDL_CONTROLLERTOUCHPADMOTION:
        case SDL_CONTROLLERTOUCHPADUP:
        case SDL_CONTROLLERSENSORUPDATE: return true;
        default: return false;
    }
}

}  // namespace eng
