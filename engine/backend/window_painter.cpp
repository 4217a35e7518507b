#include "engine/backend/window_painter.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include "engine/backend/browser_page.h"
#endif
#include "engine/backend/png_file.h"
#include "engine/backend/sdl_canvas.h"
#include "engine/base/log.h"
#include "engine/stage/frame_drawer.h"
#include "engine/stage/stage.h"

namespace eng {
namespace {

bool drawsOnWindowSurface(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    (void)renderer;
    return false;  // the page's canvas holds the renderer's WebGL context
#else
    return renderer && drawsInSoftware(renderer);
#endif
}

// Whether the renderer's output keeps its pixels from present to present,
// so that the picture is kept there: the window's surface, or in the
// browser the canvas's drawing buffer when preserved.
bool outputKeepsPixels(SDL_Renderer* renderer, bool onSurface) {
#ifdef __EMSCRIPTEN__
    (void)onSurface;  // a canvas has none
    return renderer && pageKeepsDrawingBuffer();
#else
    (void)renderer;
    return onSurface;
#endif
}

// The path the next frame painted is saved at; empty: none asked for.
std::string g_screenshotPath;
ScreenshotDone g_screenshotDone;

// The pause veil: the picture dimmed, with a pause sign in its middle.
void drawPauseVeil(Canvas& canvas, Size visible) {
    auto rect = [&canvas](Rect r, Color4 c) {
        const CanvasVertex corners[4] = {{{r.origin.x, r.origin.y}, {0, 1}, c},
                                         {{r.origin.x + r.size.width, r.origin.y}, {1, 1}, c},
                                         {{r.origin.x, r.origin.y + r.size.height}, {0, 0}, c},
                                         {{r.origin.x + r.size.width, r.origin.y + r.size.height}, {1, 0}, c}};
        canvas.drawQuad(nullptr, corners, BlendMode::Normal);
    };
    canvas.setClip(nullptr);
    rect({{0, 0}, visible}, {0, 0, 0, 150});
    const float bar = visible.width * 0.06f, gap = bar, high = bar * 3.5f;
    const Vec2 c{visible.width / 2, visible.height / 2};
    rect({{c.x - gap / 2 - bar, c.y - high / 2}, {bar, high}}, {255, 255, 255, 230});
    rect({{c.x + gap / 2, c.y - high / 2}, {bar, high}}, {255, 255, 255, 230});
}

// Saves `shot` (null when it could not be had: SDL says why) as a PNG at
// `path`, and frees it; false, with the reason in `error`, when it is not saved.
bool writeShot(SDL_Surface* shot, const std::string& path, std::string& error) {
    error = shot ? "" : SDL_GetError();
    const bool saved = shot && writePngFile(shot, path, error);
    if (saved)
        logWarning("screenshot saved to '%s'", path.c_str());
    else
        logWarning("cannot save screenshot '%s': %s", path.c_str(), error.c_str());
    if (shot) SDL_FreeSurface(shot);
    return saved;
}

bool saveWindowPng(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // The whole window as it shows: the renderer reads only its viewport
    // (the picture), and with the window's rectangle it puts it in its place
    // between the bars, which stay black.
    const SDL_Rect window{0, 0, w, h};
    if (shot && (SDL_FillRect(shot, nullptr, SDL_MapRGBA(shot->format, 0, 0, 0, 255)) != 0 ||
                 SDL_RenderReadPixels(renderer, &window, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0)) {
        SDL_FreeSurface(shot);  // SDL's reason stays the read's
        shot = nullptr;
    }
    return writeShot(shot, path, error);
}

}  // namespace

void requestScreenshot(const std::string& path, ScreenshotDone done) {
    g_screenshotPath = path;
    g_screenshotDone = std::move(done);
}

WindowPainter::WindowPainter(SDL_Renderer* renderer, bool wholeRedraws, const std::string& noteFont)
    : renderer_(renderer),
      window_(renderer ? SDL_RenderGetWindow(renderer) : nullptr),
      onSurface_(drawsOnWindowSurface(renderer)),
      damage_(renderer,
              outputKeepsPixels(renderer, onSurface_) ? DamagePainter::Keep::Output : DamagePainter::Keep::Texture),
      wholeRedraws_(wholeRedraws),
      note_(noteFont) {}

bool WindowPainter::paint(bool force, bool veiled, double now, DesktopStats& stats) {
    if (!renderer_) return false;
    Stage& stage = sharedStage();
    next_.begin(stage.contentScale(), stage.visibleSize().height);
    drawStage(next_);
    // Part of the drawing, so that an exposed window gets it back too.
    if (veiled) drawPauseVeil(next_, stage.visibleSize());
    const bool shot = !g_screenshotPath.empty();
    // The note is the window's, not the game's: it stays out of the shot.
    if (!shot) note_.draw(next_, stage.visibleSize(), now);
    if (!force && !shot && next_ == shown_) return false;
    if (force) damage_.forget();  // a reset renderer may have lost it
    damage_.paint(next_, shown_, force || wholeRedraws_);
    bool saved = false;
    std::string error;
    if (shot) {
        saved = saveWindowPng(renderer_, g_screenshotPath, error);
        if (checkShots_ && !damage_.lastWasWhole()) saveWholeToo();
    }
    present();
    if (shot && g_screenshotDone) {
        const ScreenshotDone done = std::move(g_screenshotDone);
        g_screenshotDone = {};
        done(g_screenshotPath, saved, error);
    }
    g_screenshotPath.clear();
    stats.wholePresents += damage_.lastWasWhole() ? 1 : 0;
    stats.drawnPixels += damage_.lastDrawnPixels();
    std::swap(shown_, next_);
    return true;
}

void WindowPainter::forget() {
    shown_.clear();
    next_.clear();
    damage_.forget();
}

// A window drawn on its surface shows what changed and no more; SDL's own
// present would put all of the surface on the screen.
void WindowPainter::present() {
    if (onSurface_ && !damage_.lastWasWhole()) {
        SDL_RenderFlush(renderer_);
        std::vector<SDL_Rect> rects;
        for (const PixelRect& r : damage_.changed()) rects.push_back({r.x, r.y, r.w, r.h});
        if (rects.empty() || SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size())) == 0) return;
    }
    SDL_RenderPresent(renderer_);
}

// The same frame drawn whole over the patched one, saved beside its
// screenshot to compare with it. It is drawn where the patched picture is
// kept: OpenGL fills an edge that falls on a row of pixel centres on one
// side in a render target and on the other in the window's own buffer.
void WindowPainter::saveWholeToo() {
    DamagePainter whole(renderer_, damage_.keep());
    whole.paint(next_, shown_, true);
    std::string path = g_screenshotPath;
    path.insert(path.size() - std::min<size_t>(path.size(), 4), "-whole");
    std::string error;
    saveWindowPng(renderer_, path, error);
}

}  // namespace eng
