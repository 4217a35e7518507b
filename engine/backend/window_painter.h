#pragma once
// The window's picture. The stage is drawn into a record every turn and
// presented only when the record differs from the one on screen, or when the
// window needs painting again whatever it shows. Only the rectangles that
// changed are drawn again (DamagePainter) and, where the window has a
// surface of the picture's size, only they are put on the window.
// A screenshot asked for with requestScreenshot is taken of the next frame
// painted. The window's note (ScreenNote) is drawn over the picture, but
// not over a frame that is saved.

#include <SDL.h>

#include <cstdlib>

#include "engine/backend/damage_painter.h"
#include "engine/backend/desktop_runner.h"
#include "engine/backend/screen_note.h"
#include "engine/stage/frame_record.h"

namespace eng {

class WindowPainter {
public:
    WindowPainter(SDL_Renderer* renderer, bool wholeRedraws, const std::string& noteFont);

    // Draws and presents the stage when it changed, or anyway when `force`
    // (the picture may be lost: all of it is drawn again), with the pause
    // veil over it when `veiled` and the note as it looks at `now` (seconds
    // on a steady clock); true when it presented.
    bool paint(bool force, bool veiled, double now, DesktopStats& stats);
    ScreenNote& note() { return note_; }

    // Lets go of the textures the records hold, before the stage shuts down.
    void forget();

private:
    bool showChanged();
    void saveWholeToo();

    SDL_Renderer* renderer_;
    SDL_Window* window_;
    DamagePainter damage_;
    bool wholeRedraws_;
    ScreenNote note_;
    // QUILLMERE_CHECK_SHOTS=1: each screenshot of a patched frame comes with
    // the frame drawn whole.
    const bool checkShots_ = [] {
        const char* v = std::getenv("QUILLMERE_CHECK_SHOTS");
        return v && *v && *v != '0';
    }();
#ifdef __EMSCRIPTEN__
    // A page's canvas holds the renderer's WebGL context: it has no 2D
    // surface to patch as well.
    bool surfaceRefused_ = true;
#else
    bool surfaceRefused_ = false;
#endif
    bool onSurface_ = false;  // the window shows the surface, not the renderer
    SDL_Surface* surface_ = nullptr;
    FrameRecord shown_;
    FrameRecord next_;
};

}  // namespace eng
