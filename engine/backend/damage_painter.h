#pragma once
// Keeps the composed picture and, each time the stage's record changes,
// draws again only the rectangles where it differs from the record the
// picture shows. A blinking light or a few particles then cost their own
// pixels, not a fill of every layer of the screen.
//
// The picture is kept in a texture of the renderer's, copied whole to the
// output for each present, or in the output itself where that keeps its
// pixels from present to present (SDL's software renderer on a window's
// surface, a WebGL canvas whose drawing buffer is preserved). It is drawn
// whole when asked (it may be lost: exposed, resized, renderer reset), when
// the changes cover most of it, and straight to the output, with nothing
// kept, when the output is scaled from the logical size or no texture can be
// kept.

#include <SDL.h>

#include <vector>

#include "engine/backend/damage_region.h"
#include "engine/stage/frame_record.h"

namespace eng {

class DamagePainter {
public:
    enum class Keep {
        Texture,  // a render target of its own
        Output,   // the renderer's output, which keeps its pixels between presents
    };

    explicit DamagePainter(SDL_Renderer* renderer, Keep keep = Keep::Texture) : renderer_(renderer), keep_(keep) {}
    ~DamagePainter();
    DamagePainter(const DamagePainter&) = delete;
    DamagePainter& operator=(const DamagePainter&) = delete;

    // Brings the renderer's output to `next`, given that the kept picture
    // shows `shown`; `whole` draws all of it again. Nothing is presented.
    // changed() then lists the output's rectangles that were drawn again.
    void paint(const FrameRecord& next, const FrameRecord& shown, bool whole);
    const std::vector<PixelRect>& changed() const { return changed_; }
    Keep keep() const { return keep_; }
    // Lets go of the kept picture (the next paint draws everything).
    void forget();

    // What the last paint drew again, in pixels of the picture, and whether
    // it drew the whole picture.
    long lastDrawnPixels() const { return lastDrawn_; }
    bool lastWasWhole() const { return lastWhole_; }

private:
    // Brings the kept picture to `next`; false, drawing nothing, when no
    // picture can be kept.
    bool update(const FrameRecord& next, const FrameRecord& shown, bool whole);
    // True when a texture of this size is kept already; makes one if it can.
    bool keepTexture(int width, int height);
    void dropTexture();
    void drawWhole(const FrameRecord& next);
    void drawRects(const FrameRecord& next, const std::vector<PixelRect>& rects);

    SDL_Renderer* renderer_;
    Keep keep_;
    SDL_Texture* picture_ = nullptr;
    bool outputKept_ = false;  // Keep::Output: the output shows the record last painted
    int width_ = 0, height_ = 0;
    bool cannotKeep_ = false;
    long lastDrawn_ = 0;
    bool lastWhole_ = true;
    std::vector<PixelRect> changed_;
};

}  // namespace eng
