#include "engine/backend/window_renderer.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/backend/child_answer.h"
#include "engine/base/log.h"

namespace eng {
namespace {

#ifndef __EMSCRIPTEN__
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// How long the child may take to start OpenGL and answer.
constexpr int kProbeWaitMs = 3000;

// The renderer string of an OpenGL context made in a hidden window; empty
// when there is none. Runs in the child.
std::string glRendererHere() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return "";
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// The renderer string as a child process finds it; empty when it finds
// none, fails or takes too long.
std::string probeGlRenderer() {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return "";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // Nothing of the parent's is torn down here: _exit, no destructors.
        ::close(pipeEnds[0]);
        const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (quiet >= 0) ::dup2(quiet, STDERR_FILENO);
        const std::string name = glRendererHere();
        const ssize_t written = ::write(pipeEnds[1], name.data(), name.size());
        ::_exit(written == ssize_t(name.size()) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    if (child < 0) {
        ::close(pipeEnds[0]);
        return "";
    }
    return childAnswer(pipeEnds[0], child, kProbeWaitMs, false);
}
#endif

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

DrawingPath chooseDrawingPath() {
#ifdef __EMSCRIPTEN__
    return DrawingPath::OpenGl;  // WebGL
#else
    DrawingPath path = DrawingPath::OpenGl;
    if (askedDrawingPath(std::getenv("QUILLMERE_RENDERER"), path)) return path;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        // A child would share this process's connection to the display.
        logWarning("the drawing path is chosen after SDL's video started: drawing with OpenGL");
        return DrawingPath::OpenGl;
    }
    const std::string name = probeGlRenderer();
    if (!isSoftwareRasteriser(name.c_str())) return DrawingPath::OpenGl;
    logDebug("OpenGL is drawn by the CPU here (%s): drawing with SDL's software renderer", name.c_str());
    return DrawingPath::Software;
#endif
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, DrawingPath path) {
#ifdef __EMSCRIPTEN__
    (void)path;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
#else
    if (path == DrawingPath::Software) return createSoftware(window);
    SDL_Renderer* gl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return gl ? gl : createSoftware(window);
#endif
}

}  // namespace eng
