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

// The path this machine's windows draw with: the one QUILLMERE_RENDERER asks
// for, else OpenGL unless its renderer string names a CPU rasteriser. The
// string is asked of a child process, so that the driver (and, for Mesa's
// rasterisers, LLVM and its threads) is never loaded into this one when it
// will not draw; call it before SDL's video starts. OpenGL when it cannot be
// told.
DrawingPath chooseDrawingPath();

// A renderer on `path` for the window (on the other when that one cannot be
// had), or null (SDL_GetError says why).
SDL_Renderer* createWindowRenderer(SDL_Window* window, DrawingPath path);

}  // namespace eng
