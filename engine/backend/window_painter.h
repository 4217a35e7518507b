#pragma once
// The window's picture. The stage is drawn into a record every turn and
// presented only when the record differs from the one on screen, or when the
// window needs painting again whatever it shows. Only the rectangles that
// changed are drawn again (DamagePainter); where SDL's software renderer
// draws into the window's surface, only they are put on the window too.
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
    void present();
    void saveWholeToo();

    SDL_Renderer* renderer_;
    SDL_Window* window_;
    // The software renderer draws into the window's surface, which keeps
    // its pixels: the picture is patched there and shown a rectangle at a time.
    const bool onSurface_;
    DamagePainter damage_;
    bool wholeRedraws_;
    ScreenNote note_;
    // QUILLMERE_CHECK_SHOTS=1: each screenshot of a patched frame comes with
    // the frame drawn whole.
    const bool checkShots_ = [] {
        const char* v = std::getenv("QUILLMERE_CHECK_SHOTS");
        return v && *v && *v != '0';
    }();
    FrameRecord shown_;
    FrameRecord next_;
};

}  // namespace eng
