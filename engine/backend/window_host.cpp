/*
 * Opens an SDL window and renderer, then keeps a picture of fixed shape fitted to the output.
 * openView settles shape_ once; refit derives frame_ from it, updates SDL's logical size and tells
 * the stage. On the desktop a full screen request waits in wantedFullscreen_ until
 * applyFullscreenRequest takes it, while a page asks the browser at once.
 */
#include "engine/backend/window_host.h"

#include <algorithm>
#include <cmath>
#include <utility>

#ifdef __EMSCRIPTEN__
#include "engine/backend/browser_page.h"
#endif
#include "engine/backend/desktop_runner.h"
#include "engine/backend/window_fit.h"
#include "engine/backend/window_icon.h"
#include "engine/backend/window_renderer.h"
#include "engine/base/log.h"
#include "engine/media/texture.h"

#ifdef __EMSCRIPTEN__
#include "engine/backend/browser_page.h"
#endif
#include "engine/stage/stage.h"
#include "engine/store/shared_settings.h"

namespace eng {
namespace {

// Takes nine tenths of the usable height, or of the width when that would overflow: with 1280 by
// 800 usable and a screen shape of 2 by 1, 720 high would need 1440 wide, so the result is 1152 by
// 576.
Size fittedWindow(Size screen) {
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    const float aspect =
        screen.width > 0 ? screen.height / screen.width : float(usable.h) / float(std::max(usable.w, 1));
    float h = float(usable.h) * 0.9f;
    float w = h / aspect;
    if (w > float(usable.w) * 0.9f) {
        w = float(usable.w) * 0.9f;
        h = w * aspect;
    }
    return {std::max(w, 64.0f), std::max(h, 64.0f)};
}

}  // namespace

// Uploads belong to the renderer, so they are forgotten before it goes, and it goes before its
// window. The arrow is SDL's own default cursor and is not freed here.
SdlWindowHost::~SdlWindowHost() {
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (renderer_) {
        sharedTextures().setUploadTarget(nullptr);
        Texture::forgetUploadsTo(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) SDL_DestroyWindow(window_);
}

Size SdlWindowHost::openView(const std::string& title) {
    // Whole pixels, as the window gets them.
#ifdef __EMSCRIPTEN__
    // The page's layout gives the canvas its size: the picture takes its shape.
    Size win = pageCanvasSize();
    if (win.width < 1 || win.height < 1) win = fittedWindow(screen_);
#else
    Size win = fittedWindow(screen_);
#endif
    win = {std::floor(win.width), std::floor(win.height)};
    // The game's shape for the whole run: its layout is made once.
    shape_ = pillarboxedFrame(win);
    // Gives the early returns below a size to report when the window or renderer fails.
    frame_ = shape_;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(win.width),
                               int(win.height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        logWarning("cannot open a window: %s", SDL_GetError());
        return frame_;
    }
    if (!iconFile_.empty()) setWindowIcon(window_, iconFile_);
    renderer_ = createWindowRenderer(window_, path_);
    if (!renderer_) {
        logWarning("cannot create a renderer: %s", SDL_GetError());
        return frame_;
    }
    if (fullscreen_ && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        logWarning("cannot go to the full screen: %s", SDL_GetError());
    // Measured after any switch to full screen, in output pixels rather than window units: a 540
    // by 720 shape on a 2304 by 1440 output gives 1080 by 1440.
    frame_ = fittedFrame(shape_, outputSize());
    applyLogicalSize();
    // Textures are decoded and uploaded as they load, not on first draw.
    sharedTextures().setUploadTarget(renderer_);
    return frame_;
}

bool SdlWindowHost::windowIsFullscreen() const {
    // The desktop flag spans more than one bit, so the whole mask is compared; a nonzero test
    // would also accept exclusive full screen.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

#ifdef __EMSCRIPTEN__
bool SdlWindowHost::canSwitchFullscreen() const { return window_ && pageCanSwitchFullscreen(); }

bool SdlWindowHost::isFullscreen() const { return pageIsFullscreen(); }

void SdlWindowHost::requestFullscreen(bool on) { askPageFullscreen(on); }
#else
bool SdlWindowHost::isFullscreen() const { return wantedFullscreen_.value_or(windowIsFullscreen()); }
#endif

bool SdlWindowHost::applyFullscreenRequest() {
    // Clears the request even if the switch then fails, so it is not repeated and isFullscreen
    // reports the window's real state again.
    const std::optional<bool> wanted = std::exchange(wantedFullscreen_, std::nullopt);
    if (!window_ || !wanted || *wanted == windowIsFullscreen()) return false;
    if (SDL_SetWindowFullscreen(window_, *wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarning("cannot leave or enter the full screen: %s", SDL_GetError());
        return false;
    }
    sharedSettings().setInt(kFullscreenSetting, *wanted ? 1 : 0);
    return true;
}

bool SdlWindowHost::refit() {
    if (!renderer_) return false;
    // Fits from shape_, not the last frame_, so rounding does not build up over many resizes.
    const Size frame = fittedFrame(shape_, outputSize());
    if (frame.width < 1 || frame.height < 1 || frame == frame_) return false;
    frame_ = frame;
    applyLogicalSize();
    sharedStage().setFrameSize(frame_);
    return true;
}

void SdlWindowHost::showHand(bool hand) {
    if (hand == handShown_) return;
    if (hand && !handCursor_) handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (hand && !arrowCursor_) arrowCursor_ = SDL_GetDefaultCursor();
    SDL_Cursor* cursor = hand ? handCursor_ : arrowCursor_;
    // With no cursor to set, handShown_ keeps its value and a later call tries again.
    if (!cursor) return;
    SDL_SetCursor(cursor);
    handShown_ = hand;
}

Size SdlWindowHost::outputSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return frame_;
    return {float(w), float(h)};
}

// The logical size centres the picture between bars on any window shape
// and hands mouse positions back in the picture's pixels.
void SdlWindowHost::applyLogicalSize() {
    // SDL takes a zero logical size as none at all, so each side is at least 1.
    SDL_RenderSetLogicalSize(renderer_, std::max(1, int(std::lround(frame_.width))),
                             std::max(1, int(std::lround(frame_.height))));
}

}  // namespace eng
