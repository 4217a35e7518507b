#pragma once
// The renderer a window draws with.

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

// A renderer for the window, or null (SDL_GetError says why).
SDL_Renderer* createWindowRenderer(SDL_Window* window);

}  // namespace eng
