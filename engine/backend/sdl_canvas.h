#pragma once
// A canvas over an SDL renderer (a window's, or a software one drawing into a
// surface). World coordinates (design units, y up) become pixels through the
// stage's scale.
//
// Images are drawn from their texture pages, so sprites of different images
// on one page share a draw call. A draw also joins an earlier batch of its
// page and blend mode when it overlaps nothing drawn in between: the picture
// is the one drawn in order, with fewer calls. A clip change sends all that
// is batched.

#include <SDL.h>

#include <vector>

#include "engine/media/texture_pages.h"
#include "engine/scene/canvas.h"

namespace eng {

// Whether the renderer is SDL's software one (or cannot say what it is).
bool drawsInSoftware(SDL_Renderer* renderer);

// The pixels a clip of the world covers, its edges rounded outward, for a view
// of `scale` pixels per design unit and `worldHeight` design units high.
SDL_Rect clipPixels(const Rect& worldRect, float scale, float worldHeight);

class SdlCanvas : public Canvas {
public:
    enum class Batching {
        Pages,       // images from their pages, batches kept across draws where order allows
        PerTexture,  // each image its own upload; only consecutive draws of one share a call
                     // (a renderer drawn the other way before forgets its uploads first)
    };

    // scale: pixels per design unit; worldHeight: visible height in design units.
    SdlCanvas(SDL_Renderer* renderer, float scale, float worldHeight, Batching batching = Batching::Pages);
    ~SdlCanvas() override;

    void drawTriangles(const Texture* texture, const CanvasVertex* vertices, size_t count, BlendMode blend) override;
    void setClip(const Rect* worldRect) override;
    // Sends what is batched; call before presenting.
    void flush();
    float scale() const { return scale_; }
    float worldHeight() const { return worldHeight_; }
    // Geometry calls sent so far.
    int drawCalls() const { return drawCalls_; }
    // The pixels SDL's software renderer fills by stretching a blit when it
    // is handed these two triangles (six vertices) of `texture`, or false
    // when it draws them some other way. A stretched blit cut by a clip
    // starts its sampling at the clip's edge, so only a clip that holds all
    // of it gives the pixels of the blit drawn whole.
    bool stretchedBlit(const Texture* texture, const CanvasVertex* six, SDL_Rect& pixels) const;

    // How far back a draw looks for a batch to join.
    static constexpr size_t kLookBack = 32;

private:
    struct Box {
        float x0, y0, x1, y1;
        bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    // Triangles of one source and blend mode; texture coordinates in the
    // source's pixels while batched (a page may grow before they are sent).
    struct Batch {
        const TexturePages::Page* page = nullptr;  // null for an upload of its own or plain colour
        SDL_Texture* own = nullptr;
        BlendMode blend = BlendMode::Normal;
        std::vector<SDL_Vertex> vertices;
        std::vector<Box> boxes;  // one a draw
        Box bounds{};
    };
    void send(Batch& batch);
    // Where `texture`'s pixels are drawn from: its page and area on it, or
    // its own upload (page null, area 0..1); false when it draws nothing.
    bool source(const Texture* texture, const TexturePages::Page*& page, SDL_Texture*& own, SDL_Rect& area) const;
    // The texels SDL's software renderer copies between the corners of a
    // blit drawn from `page` or `own`; false when it cannot be known.
    bool blitSource(const TexturePages::Page* page, SDL_Texture* own, const SDL_Vertex& a, const SDL_Vertex& b,
                    SDL_Rect& texels) const;
    // Moves the corners of six vertices that make a blit within a pixel of
    // its texels' size to whole pixels at exactly that size.
    void snapBlit(const TexturePages::Page* page, SDL_Texture* own, SDL_Vertex* six) const;
    // A vertex in pixels, its texture coordinates in the pixels of area.
    SDL_Vertex pixelVertex(const CanvasVertex& v, const SDL_Rect& area) const;

    SDL_Renderer* renderer_;
    float scale_;
    float worldHeight_;
    Batching batching_;
    TexturePages* pages_ = nullptr;
    bool softwareTriangles_ = false;  // the renderer fills triangles with SDL's software code
    std::vector<SDL_Vertex> scratch_;
    std::vector<Batch> batches_;
    size_t used_ = 0;  // batches_[0, used_) hold this frame's batches; the rest keep their storage
    int drawCalls_ = 0;
};

}  // namespace eng
