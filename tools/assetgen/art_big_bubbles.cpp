// Bubbles larger than a cell: the big cage and the reaper cover their cell
// and its six neighbours, the base covers its cell and three on one side.

#include <cmath>

#include "tools/assetgen/art.h"

namespace ag {
namespace {

// Neighbour centres are 57 apart sideways and (28.5, 50) on the diagonals,
// so a hexagon with corners left and right, circumradius 88, holds all seven.
constexpr int kBigW = 184, kBigH = 168;
// The middle of the 184 by 168 canvas, so the hexagon lies evenly about the centre cell.
constexpr Vec kBigCentre{92, 84};

// Corners start at angle 0 and step by 60 degrees, which gives points at left and right and flat
// edges above and below. The flat edges lie 0.866r from the centre, about 69 for a radius of 80.
Shape hexagon(Vec c, float r) {
    std::vector<Vec> v;
    for (int i = 0; i < 6; ++i) v.push_back(polar(c, r, float(i) * 60));
    return polygon(v);
}

// The dark disc is 0.8 wider than the lit one painted over it, and what remains showing is the
// rim.
void rivet(Image& img, Vec c, float r) {
    fill(img, circle(c, r + 0.8f), hex(0x2a2f38));
    fill(img, circle(c, r),
         radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.4f, {{0, hex(0xffffff)}, {1, hex(0x7d8794)}}));
}

// Built from back to front: shadow, tinted glass, bars, frame, rivets, padlock, then one highlight
// across everything. Moving a step changes what covers what.
Image bigCage() {
    Image img(kBigW, kBigH);
    const Vec c = kBigCentre;
    const Shape outer = grown(hexagon(c, 80), 6);
    shadow(img, outer, {0, 4}, 5, withAlpha(kBlack, 0.5f));
    const Shape inner = hexagon(c, 76);
    fill(
        img, inner,
        radial({c.x - 20, c.y - 25}, 110, {{0, withAlpha(hex(0x9fe4ff), 0.55f)}, {1, withAlpha(hex(0x1b3f7a), 0.8f)}}));
    // Bars.
    for (float x = c.x - 66; x <= c.x + 66; x += 16.5f) {
        // Nine bars, from x 26 to 158 in steps of 16.5, with the fifth on the centre line. Cutting
        // each with the inner hexagon makes its ends follow the slanted sides.
        const Shape bar = intersect(inner, rect(x - 2.5f, 0, 5, float(kBigH)));
        fill(img, bar,
             linear({x - 2.5f, 0}, {x + 2.5f, 0}, {{0, hex(0x5d6877)}, {0.4f, hex(0xe9eef5)}, {1, hex(0x4a5361)}}));
    }
    // The two crossbars come after the uprights and so pass in front of them.
    for (float y : {c.y - 36, c.y + 36}) {
        const Shape bar = intersect(inner, rect(0, y - 3, float(kBigW), 6));
        fill(img, bar, linear({0, y - 3}, {0, y + 3}, {{0, hex(0xe9eef5)}, {1, hex(0x4a5361)}}));
    }
    // Heavy frame.
    const Shape frame = subtract(outer, inner);
    fill(img, frame,
         linear({0, c.y - 84}, {0, c.y + 84}, {{0, hex(0xdfe6ef)}, {0.5f, hex(0x8a96a6)}, {1, hex(0x4b5564)}}));
    // Both edges are outlined after the frame is filled, so the dark lines cover the joins with
    // the glass and the bar ends.
    stroke(img, outer, 1.6f, hex(0x232831));
    stroke(img, inner, 1.4f, hex(0x232831));
    // Radius 80 lies between the inner corners at 76 and the outer edge, which puts the rivets on
    // the frame.
    for (int i = 0; i < 6; ++i) rivet(img, polar(c, 80, float(i) * 60), 4);
    // Padlock in the middle.
    const Vec lock{c.x, c.y + 6};
    // The rectangle ends at the circle's centre, y 78, so only the upper half is kept and its
    // outline forms the shackle. The next stroke repeats the same shape and must change with it.
    fill(img, outline(intersect(circle({lock.x, lock.y - 12}, 11), rect(lock.x - 12, lock.y - 26, 24, 14)), 5),
         hex(0x9aa3ad));
    stroke(img, outline(intersect(circle({lock.x, lock.y - 12}, 11), rect(lock.x - 12, lock.y - 26, 24, 14)), 5), 1.2f,
           hex(0x30353c));
    // The body's top is also at y 78 and it is painted after the shackle, so the shackle seems to
    // go into it.
    const Shape body = roundRect(lock.x - 17, lock.y - 12, 34, 28, 6);
    fill(img, body, linear({0, lock.y - 12}, {0, lock.y + 16}, {{0, hex(0xffe08a)}, {1, hex(0xc07a10)}}));
    stroke(img, body, 1.6f, hex(0x6a3e05));
    // A round hole joined to a narrow slot makes the keyhole.
    fill(img, unite(circle({lock.x, lock.y}, 4), rect(lock.x - 1.8f, lock.y, 3.6f, 9)), hex(0x4a2a03));
    glossHighlight(img, {c.x - 10, c.y - 6}, 70, 0.35f);
    return img;
}

Image reaper() {
    Image img(kBigW, kBigH);
    const Vec c = kBigCentre;
    const Shape outer = grown(hexagon(c, 80), 6);
    shadow(img, outer, {0, 4}, 5, withAlpha(kBlack, 0.5f));
    // The whole outer shape is filled here and the dark inner hexagon painted over it, so the
    // purple remains as a rim.
    fill(img, outer, linear({0, c.y - 86}, {0, c.y + 86}, {{0, hex(0xb07ae8)}, {1, hex(0x3a1466)}}));
    const Shape inner = hexagon(c, 74);
    fill(img, inner, radial({c.x, c.y + 10}, 90, {{0, hex(0x6f2fb0)}, {0.7f, hex(0x2a0d4d)}, {1, hex(0x16062a)}}));
    // Crystal facets.
    for (int i = 0; i < 6; ++i) {
        // Each facet joins two neighbouring corners to a point at radius 40 midway between them.
        // The last one runs to 360 degrees, which is the first corner again, so the ring closes.
        // Odd facets lighten and even ones darken.
        const Vec a = polar(c, 74, float(i) * 60), b = polar(c, 74, float(i + 1) * 60);
        fill(img, polygon({a, b, polar(c, 40, float(i) * 60 + 30)}),
             withAlpha(i % 2 ? kWhite : kBlack, i % 2 ? 0.07f : 0.12f));
    }
    // The hooded reaper peeking out, eyes glowing.
    const Shape hood =
        unite(circle({c.x, c.y - 8}, 30),
              polygon({{c.x - 30, c.y - 8}, {c.x + 30, c.y - 8}, {c.x + 40, c.y + 52}, {c.x - 40, c.y + 52}}));
    fill(img, intersect(hood, inner), linear({0, c.y - 40}, {0, c.y + 52}, {{0, hex(0x3d3552)}, {1, hex(0x15121f)}}));
    // The dark face opening has to follow the hood and come before the eyes, which need it behind
    // them.
    fill(img, intersect(ellipse({c.x, c.y - 2}, 19, 22), inner), hex(0x07050c));
    for (float dx : {-8.0f, 8.0f}) {
        glow(img, ellipse({c.x + dx, c.y - 4}, 4, 3), withAlpha(hex(0x66ffb0), 0.9f), 4, Blend::Add);
        fill(img, ellipse({c.x + dx, c.y - 4}, 3.6f, 2.6f), hex(0xd8ffe9));
    }
    // Scythe across the hood.
    fill(img, capsule({c.x + 40, c.y - 46}, {c.x + 18, c.y + 50}, 4), hex(0x8a5a2b));
    const Shape blade = subtract(circle({c.x + 22, c.y - 40}, 24), circle({c.x + 14, c.y - 48}, 23));
    fill(img, intersect(blade, rect(c.x - 10, c.y - 70, 40, 36)),
         linear({c.x - 10, 0}, {c.x + 30, 0}, {{0, hex(0xf4f7fb)}, {1, hex(0x8d98a8)}}));
    stroke(img, outer, 1.6f, hex(0x1a0a30));
    // The stars are centred at radius 80, on the purple rim outside the inner hexagon at 74.
    for (int i = 0; i < 6; ++i) {
        const Vec v = polar(c, 80, float(i) * 60);
        fill(img, star(v, 7, 3, 4, 45), hex(0xffd86b));
    }
    glossHighlight(img, {c.x - 10, c.y - 6}, 70, 0.3f);
    return img;
}

// Drawn for a base in an odd row, whose covered cells lie to its right:
// (28.5, -50), (57, 0) and (28.5, 50) from its centre. The picture is
// centred on the base's own cell.
Image base() {
    // The centre is half the canvas size, although the body reaches from about x 61 to 174. The
    // empty strip at the left keeps the base's own cell in the middle of the picture.
    Image img(178, 164);
    const Vec c{89, 82};
    const std::vector<Vec> cells{c, {c.x + 28.5f, c.y - 50}, {c.x + 57, c.y}, {c.x + 28.5f, c.y + 50}};
    // The points trace a slim hexagon through the cell centres, and growing it by 24 gives the
    // full body. Its top and bottom then come to 82 - 52 - 24 = 6 and 158, the ends of the
    // gradient used to fill it.
    const Shape body = grown(polygon({{c.x - 4, c.y},
                                      {c.x + 24, c.y - 52},
                                      {c.x + 33, c.y - 52},
                                      {c.x + 61, c.y},
                                      {c.x + 33, c.y + 52},
                                      {c.x + 24, c.y + 52}}),
                             24);
    shadow(img, body, {0, 4}, 5, withAlpha(kBlack, 0.5f));
    fill(img, body, linear({0, 6}, {0, 158}, {{0, hex(0xc9b08a)}, {1, hex(0x6e5233)}}));
    // Taken in by 6, this leaves a darker band of the body around it as the side of the slab.
    const Shape top = grown(body, -6);
    fill(img, top, linear({0, 12}, {0, 152}, {{0, hex(0xe6d2ae)}, {1, hex(0x9b7b52)}}));
    innerShade(img, top, 5, withAlpha(hex(0x3a2410), 0.45f), {0, -3});
    // Sockets for the covered cells, the base's own emblem in its cell.
    for (size_t i = 1; i < cells.size(); ++i) {
        // The loop starts at 1 because entry 0 is the base's own cell, which gets the ball and
        // star instead of a socket.
        fill(img, circle(cells[i], 17), withAlpha(hex(0x5a3f22), 0.55f));
        innerShade(img, circle(cells[i], 17), 4, withAlpha(kBlack, 0.4f), {0, 2});
    }
    glossyBall(img, c, 22, hex(0xe0a53a), 0.9f);
    fill(img, star(c, 12, 5.5f, 5), hex(0xfff3c4));
    stroke(img, body, 1.6f, hex(0x3a2410));
    return img;
}

}  // namespace

// All three pictures go into the bubble sheet. They depend on fixed numbers alone, with no random
// input or fonts.
void drawBigBubbles(ArtContext& ctx) {
    ctx.out.addFrame(sheets::kBubbles, "bottomforhexagon.png", bigCage());
    ctx.out.addFrame(sheets::kBubbles, "reapercell.png", reaper());
    ctx.out.addFrame(sheets::kBubbles, "base.png", base());
}

}  // namespace ag
