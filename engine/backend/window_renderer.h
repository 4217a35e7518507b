#pragma once
// The renderer a window draws with: OpenGL where a GPU does the work; SDL's
// software renderer, straight into the window's surface, where OpenGL would
// itself be drawn by the CPU (Mesa's llvmpipe, softpipe or swrast): blitting
// the few pixels that change then costs far less than a rasteriser shading
// every layer over them. QUILLMERE_RENDERER=gl or =software forces either.

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

enum class DrawingPath { OpenGl, Software };

// The path QUILLMERE_RENDERER asks for, if it names one.
bool askedDrawingPath(const char* value, DrawingPath& path);
// Whether an OpenGL renderer string names a rasteriser running on the CPU.
bool isSoftwareRasteriser(const char* glRenderer);

// A renderer for the window, or null (SDL_GetError says why).
SDL_Renderer* createWindowRenderer(SDL_Window* window);

}  // namespace eng
