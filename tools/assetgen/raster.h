#pragma once
// Anti-aliased painting of shapes into images, and the soft effects built on
// it: glows, shadows, glossy highlights and insets.

#include "tools/assetgen/image.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/shapes.h"

namespace ag {

struct FillStyle {
    float opacity = 1.0f;
    Blend blend = Blend::Over;
    float softness = 1.0f;  // width of the edge ramp in pixels; larger is blurrier
};

void fill(Image& img, const Shape& s, const Paint& p, FillStyle style = {});
void fill(Image& img, const Shape& s, Rgba c, FillStyle style = {});
// A band of this width on the shape's edge.
void stroke(Image& img, const Shape& s, float width, const Paint& p, FillStyle style = {});
void stroke(Image& img, const Shape& s, float width, Rgba c, FillStyle style = {});
// A blurred copy of the shape in this colour, under whatever is drawn next.
void glow(Image& img, const Shape& s, Rgba c, float radius, Blend blend = Blend::Over);
// The shape's shadow, moved by offset and blurred.
void shadow(Image& img, const Shape& s, Vec offset, float radius, Rgba c);
// Light from the upper left on a round body: a soft white sheen inside the
// shape, strongest near the top, plus a small sharp highlight.
void glossHighlight(Image& img, Vec centre, float radius, float strength = 1.0f);
// Darkens the inside edge of a shape (a soft inner shadow toward the bottom).
void innerShade(Image& img, const Shape& s, float depth, Rgba c, Vec offset = {0, 0});

}  // namespace ag
