#pragma once
// A canvas over an SDL renderer (a window's, or a software one drawing into a
// surface). World coordinates (design units, y up) become pixels through the
// stage's scale. Consecutive triangles of one texture and blend mode go out
// as one geometry call.

#include <SDL.h>

#include <vector>

#include "engine/scene/canvas.h"

namespace eng {

class SdlCanvas : public Canvas {
public:
    // scale: pixels per design unit; worldHeight: visible height in design units.
    SdlCanvas(SDL_Renderer* renderer, float scale, float worldHeight);
    ~SdlCanvas() override;

    void drawTriangles(const Texture* texture, const CanvasVertex* vertices, size_t count, BlendMode blend) override;
    void setClip(const Rect* worldRect) override;
    // Sends what is batched; call before presenting.
    void flush();
    int drawCalls() const { return drawCalls_; }

private:
    SDL_Renderer* renderer_;
    float scale_;
    float worldHeight_;
    std::vector<SDL_Vertex> batch_;
    const Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
    int drawCalls_ = 0;
};

}  // namespace eng
