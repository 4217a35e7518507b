/*
 * Loads an image from disk and hands it to SDL as the window's icon.
 */
#include "engine/backend/window_icon.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"

namespace eng {

bool setWindowIcon(SDL_Window* window, const std::string& pngFile) {
    SDL_Surface* picture = IMG_Load(pngFile.c_str());
    if (!picture) {
        logWarning("cannot read the window icon '%s': %s", pngFile.c_str(), IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(window, picture);
    // SDL keeps its own copy of the icon, so the surface can go.
    SDL_FreeSurface(picture);
    return true;
}

}  // namespace eng
