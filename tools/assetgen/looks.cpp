/*
 * Paints the shared pieces of the art: balls, framed panels, buttons and stars. The painting
 * functions lay shapes from back to front straight onto the given picture, so the order of their
 * calls is part of the look. Positions and sizes are in the picture's own units with y down, and
 * gradients take absolute points in the picture, not fractions of a shape.
 */
#include <array>

#include "tools/assetgen/art.h"

namespace ag {

Rgba bubbleColour(int index) {
    static constexpr std::array<uint32_t, 9> kColours{
        0xE8333C,  // red
        0xFF8C1A,  // orange
        0xFFD21F,  // yellow
        0x36C24A,  // green
        0x1FC9E0,  // cyan
        0x2F63E8,  // blue
        0x9246DC,  // purple
        0xFF5DB1,  // pink
        0xCBD3DE,  // silver
    };
    // The index must be 0 to 8, since operator[] does no range check.
    return hex(kColours[size_t(index)]);
}

void ballBody(Image& img, Vec c, float r, Rgba base) {
    const Shape body = circle(c, r);
    // The gradient starts up and to the left, 0.55 r from the ball's centre. The farthest rim
    // point is therefore about 1.55 r away, which is why the radius is 1.55 r: the darkest stop
    // lands on the lower right edge.
    fill(img, body,
         radial({c.x - r * 0.35f, c.y - r * 0.42f}, r * 1.55f,
                {{0.0f, shade(base, 0.55f)},
                 {0.30f, shade(base, 0.12f)},
                 {0.62f, base},
                 {0.88f, shade(base, -0.38f)},
                 {1.0f, shade(base, -0.55f)}}));
    // Light bouncing back from below.
    fill(img, subtract(circle(c, r * 0.84f), circle({c.x - r * 0.12f, c.y - r * 0.24f}, r * 0.86f)),
         withAlpha(shade(base, 0.45f), 0.55f), {1.0f, Blend::Over, 3.0f});
    // Pulled in by half the line's width, so its outer edge stays at r.
    stroke(img, circle(c, r - 0.7f), 1.4f, withAlpha(shade(base, -0.65f), 0.85f));
}

void glossyBall(Image& img, Vec c, float r, Rgba base, float gloss) {
    ballBody(img, c, r, base);
    glossHighlight(img, c, r, gloss);
}

void panel(Image& img, float x, float y, float w, float h, const PanelLook& look) {
    const Shape outer = roundRect(x, y, w, h, look.radius);
    // Comes first, so that the panel covers the part of the shadow beneath it.
    if (look.dropShadow) shadow(img, outer, {0, 5}, 7, withAlpha(kBlack, 0.45f));
    fill(img, outer, linear({0, y}, {0, y + h}, {{0, shade(look.border, 0.25f)}, {1, shade(look.border, -0.35f)}}));
    const float b = look.borderWidth;
    // Taking the border off the radius keeps both corners concentric: radius 12 with border 4
    // gives 8. The floor of 2 keeps a thick border from making it negative.
    const Shape inner = roundRect(x + b, y + b, w - 2 * b, h - 2 * b, std::max(2.0f, look.radius - b));
    fill(img, inner, linear({0, y + b}, {0, y + h - b}, {{0, look.top}, {1, look.bottom}}));
    // Bevel: light along the top inside edge, shade along the bottom.
    innerShade(img, inner, 5, withAlpha(kBlack, 0.28f), {0, -3});
    innerShade(img, inner, 4, withAlpha(kWhite, 0.22f), {0, 3});
    stroke(img, roundRect(x + b + 2, y + b + 2, w - 2 * b - 4, h - 2 * b - 4, std::max(2.0f, look.radius - b - 2)),
           1.5f, look.rim);
}

void buttonFace(Image& img, float x, float y, float w, float h, float radius, Rgba base) {
    const Shape outer = roundRect(x, y, w, h, radius);
    shadow(img, outer, {0, 4}, 5, withAlpha(kBlack, 0.45f));
    fill(img, outer, shade(base, -0.55f));
    // The face is inset 3 at the top and sides but 6 at the bottom, leaving a thicker dark lip
    // there. With h = 60 it runs from 3 to 54.
    const Shape face = roundRect(x + 3, y + 3, w - 6, h - 9, radius - 3);
    fill(img, face, linear({0, y}, {0, y + h}, {{0, shade(base, 0.35f)}, {0.5f, base}, {1, shade(base, -0.25f)}}));
    // Glass sheen on the upper half.
    fill(img, roundRect(x + 10, y + 6, w - 20, (h - 9) * 0.42f, std::max(2.0f, radius - 8)),
         linear({0, y + 6}, {0, y + 6 + (h - 9) * 0.42f},
                {{0, withAlpha(kWhite, 0.55f)}, {1, withAlpha(kWhite, 0.08f)}}),
         {1.0f, Blend::Over, 1.5f});
}

void goldStar(Image& img, Vec c, float r, bool filled) {
    const Shape s = star(c, r, r * 0.48f, 5);
    // Shrinking the star and growing it back by 2.5 rounds its points while keeping its size close
    // to s.
    const Shape rounded = grown(star(c, r - 2.5f, r * 0.48f - 1.5f, 5), 2.5f);
    if (filled) {
        glow(img, rounded, withAlpha(hex(0xffd75a), 0.55f), r * 0.25f);
        fill(img, rounded, hex(0xb8620a));
        // Inset by 3, so the darker fill beneath shows as an outline.
        fill(img, grown(s, -3.0f),
             linear({c.x, c.y - r}, {c.x, c.y + r}, {{0, hex(0xfff6b0)}, {0.45f, hex(0xffc928)}, {1, hex(0xf08a0c)}}));
        // Facets: a lighter upper-left half.
        fill(img,
             intersect(grown(s, -3.0f),
                       polygon({{c.x - r, c.y - r}, {c.x + r * 0.2f, c.y - r}, {c.x - r, c.y + r * 0.4f}})),
             withAlpha(kWhite, 0.25f));
        fill(img, ellipse({c.x - r * 0.22f, c.y - r * 0.3f}, r * 0.18f, r * 0.1f), withAlpha(kWhite, 0.8f),
             {1.0f, Blend::Over, 2.0f});
    } else {
        // The unearned look: the same outline, with no glow, facets or glint.
        fill(img, rounded, withAlpha(hex(0x1c1538), 0.85f));
        fill(img, grown(s, -3.5f), linear({c.x, c.y - r}, {c.x, c.y + r}, {{0, hex(0x4a4275)}, {1, hex(0x2c2650)}}));
        innerShade(img, grown(s, -3.5f), 3, withAlpha(kBlack, 0.35f), {0, 2});
    }
}

}  // namespace ag
