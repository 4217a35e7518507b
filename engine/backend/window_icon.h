#pragma once
// The picture a window manager shows for the game's window (title bar, task
// switcher), read from a PNG file.

#include <string>

struct SDL_Window;

namespace eng {

// Sets the window's icon from the file; false, with a warning naming the
// file, when it cannot be read (the window keeps SDL's default).
bool setWindowIcon(SDL_Window* window, const std::string& pngFile);

}  // namespace eng
