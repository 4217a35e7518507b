/*
 * Translates SDL keyboard keys and controller buttons into the game's key codes, and a raw stick
 * position into a direction. Nothing is stored here: the caller passes in the previous lean and
 * keeps the new one.
 */
#include "engine/backend/input_map.h"

#include <cstdlib>

namespace eng {

KeyCode keyForKeyboard(SDL_Keycode key, Uint16 modifiers) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Enter;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT:
        case SDLK_a: return KeyCode::AimLeft;
        case SDLK_RIGHT:
        case SDLK_d: return KeyCode::AimRight;
        case SDLK_UP:
        case SDLK_w: return KeyCode::Up;
        case SDLK_DOWN:
        case SDLK_s: return KeyCode::Down;
        // KMOD_SHIFT holds the bits of both Shift keys, so either one turns Tab around.
        case SDLK_TAB: return (modifiers & KMOD_SHIFT) ? KeyCode::Previous : KeyCode::Swap;
        case SDLK_p:
        case SDLK_PAUSE: return KeyCode::Pause;
        default: return KeyCode::Other;
    }
}

std::optional<KeyCode> keyForControllerButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::Enter;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::Back;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::Swap;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::Pause;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::Previous;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::Swap;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::AimLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::AimRight;
        default: return std::nullopt;
    }
}

// From rest, 10000 gives 0 and 14000 gives 1. Once leaning right, 10000 still gives 1, and 8000
// gives 0 because the dead zone includes its edge. A jump from +15000 to -15000 fails the
// same-side test and gives -1 at once, without passing through 0.
int stickLean(Sint16 value, int before) {
    const int v = value;
    const int reach = std::abs(v);
    if (before != 0 && (v < 0) == (before < 0) && reach > kStickDeadZone) return before;
    if (reach >= kStickEngage) return v < 0 ? -1 : 1;
    return 0;
}

}  // namespace eng
