#pragma once
// How the desktop's keyboard keys and game controller buttons and sticks
// become the game's key codes. Pure tables, apart from the SDL codes they read.

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <optional>

#include "engine/input/input_events.h"

namespace eng {

// Every keyboard key reaches the game; keys without a meaning as Other.
// Tab with a Shift key held (in `modifiers`, SDL's KMOD_ bits) is Previous.
KeyCode keyForKeyboard(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);

// Controller buttons with a meaning in the game, else none. The d-pad's
// left and right are held as aiming (see GamePads), its up and down as Up and Down.
std::optional<KeyCode> keyForControllerButton(SDL_GameControllerButton button);

// Which way a stick axis leans (-1, 0, +1) given where it leaned before:
// it must pass kStickEngage to lean and fall inside kStickDeadZone to stop,
// so that a stick resting near the edge does not chatter.
int stickLean(Sint16 value, int before);
constexpr int kStickDeadZone = 8000;
constexpr int kStickEngage = 14000;

}  // namespace eng
