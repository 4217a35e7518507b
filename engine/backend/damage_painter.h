#pragma once
// Keeps the composed picture in a texture of the renderer's and, each time
// the stage's record changes, draws again only the rectangles where it
// differs from the record the picture shows, then copies the whole picture to
// the renderer's output. A blinking light or a few particles then cost their
// own pixels and one copy, not a fill of every layer of the screen.
//
// The picture is drawn whole when asked (it may be lost: exposed, resized,
// renderer reset), when the changes cover most of it, and straight to the
// output, with no kept texture, when the output is scaled from the logical
// size, the renderer cannot draw into a texture, or it is SDL's software one.

#include <SDL.h>

#include <vector>

#include "engine/backend/damage_region.h"
#include "engine/stage/frame_record.h"

namespace eng {

class DamagePainter {
public:
    explicit DamagePainter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~DamagePainter();
    DamagePainter(const DamagePainter&) = delete;
    DamagePainter& operator=(const DamagePainter&) = delete;

    // Brings the renderer's output to `next`, given that the kept picture
    // shows `shown`; `whole` draws all of it again. Nothing is presented.
    void paint(const FrameRecord& next, const FrameRecord& shown, bool whole);
    // Brings the kept picture alone to `next`; false, drawing nothing, when
    // no picture can be kept. changed() then lists what was drawn again.
    bool update(const FrameRecord& next, const FrameRecord& shown, bool whole);
    const std::vector<PixelRect>& changed() const { return changed_; }
    // Copies the kept picture whole to the renderer's output.
    void copyOut();
    // Reads rectangles of the kept picture into a surface at the same places.
    bool read(const std::vector<PixelRect>& rects, SDL_Surface* into);
    int width() const { return width_; }
    int height() const { return height_; }
    // Lets go of the kept picture (the next paint draws everything).
    void forget();

    // What the last paint drew again, in pixels of the picture, and whether
    // it drew the whole picture.
    long lastDrawnPixels() const { return lastDrawn_; }
    bool lastWasWhole() const { return lastWhole_; }

private:
    // True when a picture of this size is kept already; makes one if it can.
    bool keepPicture(int width, int height);
    void dropPicture();
    void drawWhole(const FrameRecord& next);

    SDL_Renderer* renderer_;
    SDL_Texture* picture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool cannotKeep_ = false;
    long lastDrawn_ = 0;
    bool lastWhole_ = true;
    std::vector<PixelRect> changed_;
};

}  // namespace eng
