#pragma once
// What nodes draw on. Nodes hand over triangles in world coordinates with
// texture coordinates (0..1) and a colour per corner; the canvas batches
// consecutive triangles of one texture and blend mode into one draw call.

#include <cstddef>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace eng {

class Texture;

struct CanvasVertex {
    Vec2 position;  // world coordinates
    Vec2 uv;        // texture coordinates, 0..1, y down
    Color4 color;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    // Triangles (three vertices each) of one texture, or of plain colour
    // when the texture is null.
    virtual void drawTriangles(const Texture* texture, const CanvasVertex* vertices, size_t count, BlendMode blend) = 0;
    // Later drawing is cut to this world rectangle; null lifts the cut.
    virtual void setClip(const Rect* worldRect) = 0;

    // Two triangles: corners in the order bottom-left, bottom-right, top-left, top-right.
    void drawQuad(const Texture* texture, const CanvasVertex corners[4], BlendMode blend);
};

// Colour and opacity of a node's state as one vertex colour.
Color4 vertexColor(const DrawState& state);

}  // namespace eng
