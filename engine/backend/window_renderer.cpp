/*
 * Asks SDL for an accelerated renderer paced by the display's refresh, and falls back to software
 * without that pacing.
 */
#include "engine/backend/window_renderer.h"

#include <SDL.h>

namespace eng {

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

}  // namespace eng
