#include "engine/backend/window_renderer.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/log.h"

namespace eng {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The renderer string of the current OpenGL context; empty when none.
std::string currentGlRenderer() {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Renderer* createSoftware(SDL_Window* window) {
    // Straight into the window's own surface (X11's shared image), never a
    // texture of an accelerated renderer; read as the surface is first made.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool askedDrawingPath(const char* value, DrawingPath& path) {
    if (!value || !*value) return false;
    if (std::strcmp(value, "gl") == 0 || std::strcmp(value, "opengl") == 0) {
        path = DrawingPath::OpenGl;
        return true;
    }
    if (std::strcmp(value, "software") == 0) {
        path = DrawingPath::Software;
        return true;
    }
    logWarning("QUILLMERE_RENDERER='%s' names no drawing path (gl or software): choosing by itself", value);
    return false;
}

bool isSoftwareRasteriser(const char* glRenderer) {
    if (!glRenderer) return false;
    std::string lower = glRenderer;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast"})
        if (lower.find(cpu) != std::string::npos) return true;
    return false;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
#ifdef __EMSCRIPTEN__
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
#else
    DrawingPath path = DrawingPath::OpenGl;
    const bool forced = askedDrawingPath(std::getenv("QUILLMERE_RENDERER"), path);
    if (forced && path == DrawingPath::Software) return createSoftware(window);
    SDL_Renderer* gl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (gl && !forced) {
        const std::string name = currentGlRenderer();
        if (isSoftwareRasteriser(name.c_str())) {
            logDebug("OpenGL is drawn by the CPU here (%s): drawing with SDL's software renderer", name.c_str());
            SDL_DestroyRenderer(gl);
            gl = nullptr;
            return createSoftware(window);
        }
    }
    return gl ? gl : createSoftware(window);
#endif
}

}  // namespace eng
