#pragma once
// Writes pixels as a PNG file, whole or not at all: every write is checked
// (a full disk or /dev/full is an error, not a short file), and a regular
// file that could not be written whole is removed again.

#include <string>

struct SDL_Surface;

namespace eng {

// False, with the reason in `error`, when the file cannot be written whole.
bool writePngFile(SDL_Surface* pixels, const std::string& path, std::string& error);

}  // namespace eng
