#pragma once
// The desktop's and the page's window, as the stage's view: opened at the
// game's shape fitted to the display, the picture as large as the window
// allows between bars (see window_fit.h), the full screen on demand, and the
// pointer's hand over buttons.

#include <SDL.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/backend/window_renderer.h"
#include "engine/base/geometry.h"
#include "engine/stage/stage.h"

namespace eng {

#ifdef __EMSCRIPTEN__
// A page goes to the full screen by its own button, the game's switch (a
// tap, so a gesture) or the browser's key: the game takes no key for it and
// does not remember it there.
constexpr bool kGameOwnsFullscreen = false;
#else
constexpr bool kGameOwnsFullscreen = true;
#endif

class SdlWindowHost : public ViewHost {
public:
    // `screen`: the shape to fit to the display (zero: the display's own);
    // `iconFile`: a PNG for the window's icon (empty: SDL's).
    SdlWindowHost(Size screen, bool fullscreen, std::string iconFile, DrawingPath path)
        : screen_(screen), fullscreen_(fullscreen), iconFile_(std::move(iconFile)), path_(path) {}
    ~SdlWindowHost() override;

    Size openView(const std::string& title) override;

    SDL_Renderer* renderer() const { return renderer_; }
#ifdef __EMSCRIPTEN__
    // The page's full screen, asked of the browser at once.
    bool canSwitchFullscreen() const override;
    bool isFullscreen() const override;
    void requestFullscreen(bool on) override;
#else
    bool canSwitchFullscreen() const override { return window_ != nullptr; }
    // The window's state, or the one asked for and not yet applied.
    bool isFullscreen() const override;
    void requestFullscreen(bool on) override { wantedFullscreen_ = on; }
#endif

    // Goes to the state asked for, keeping the choice for the next start;
    // true when the window changed.
    bool applyFullscreenRequest();

    // Follows the window's size: the picture, of the same shape, as large as
    // fits. True when its size changed.
    bool refit();

    // The hand over a button, the arrow elsewhere.
    void showHand(bool hand);

private:
    bool windowIsFullscreen() const;
    Size outputSize() const;
    void applyLogicalSize();

    Size screen_;
    bool fullscreen_;
    Size shape_;  // the picture's size when the window opened
    Size frame_;  // and now
    std::string iconFile_;
    DrawingPath path_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Cursor* handCursor_ = nullptr;
    SDL_Cursor* arrowCursor_ = nullptr;
    bool handShown_ = false;
    std::optional<bool> wantedFullscreen_;
};

}  // namespace eng
