#pragma once
// The game controllers plugged in, opened as they come and closed as they go;
// their buttons and the left stick become key presses and releases. Each of
// the four directions (aiming left or right, up, down) is one held key for
// all pads together, so that a d-pad and a stick (or two pads) do not cancel
// each other, and a pad pulled out while leaning lets go of it.

#include <SDL.h>

#include <functional>
#include <map>

#include "engine/input/input_events.h"

namespace eng {

class GamePads {
public:
    using Send = std::function<void(KeyCode, bool pressed)>;

    // Starts SDL's controller support; without it there are simply no pads.
    explicit GamePads(Send send);
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // Takes controller events; false for any other event.
    bool handle(const SDL_Event& e);
    size_t connected() const { return pads_.size(); }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        int stickX = 0;  // -1 left, +1 right
        int stickY = 0;  // -1 up, +1 down
        bool padLeft = false;
        bool padRight = false;
        bool padUp = false;
        bool padDown = false;
        // Where this d-pad button's state is kept, or null for another button.
        bool* dpad(SDL_GameControllerButton button);
    };

    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    // Sends a press or release where the pads together start or stop leaning.
    void sendLean();

    Send send_;
    bool started_ = false;
    std::map<SDL_JoystickID, Pad> pads_;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    bool upHeld_ = false;
    bool downHeld_ = false;
};

}  // namespace eng
