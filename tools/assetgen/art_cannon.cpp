// The cannon: barrel (turns, holds the glass at its centre), stand (holds
// the moves counter at its foot) and the glass ring around the loaded bubble.

#include "tools/assetgen/art.h"

namespace ag {
namespace {

// The barrel turns about its centre, where the glass sits; the muzzle points up.
Image barrel() {
    Image img(120, 210);
    const Vec c{60, 105};
    const Shape tube = polygon({{c.x - 24, c.y}, {c.x - 19, 16}, {c.x + 19, 16}, {c.x + 24, c.y}});
    const Shape muzzle = roundRect(c.x - 25, 6, 50, 18, 7);
    const Shape tail = circle({c.x, c.y + 38}, 24);
    const Shape housing = circle(c, 50);
    const Shape all = unite(unite(tube, muzzle), unite(tail, housing));
    shadow(img, all, {0, 4}, 5, withAlpha(kBlack, 0.5f));
    const Paint metal =
        linear({c.x - 26, 0}, {c.x + 26, 0},
               {{0, hex(0x3a3f8a)}, {0.35f, hex(0x8fa0ff)}, {0.55f, hex(0x5a63d8)}, {1, hex(0x262a66)}});
    fill(img, tail, metal);
    fill(img, tube, metal);
    for (float y : {40.0f, 56.0f}) fill(img, intersect(tube, rect(0, y, 120, 4)), withAlpha(hex(0xffd45a), 0.9f));
    fill(img, muzzle,
         linear({c.x - 25, 0}, {c.x + 25, 0}, {{0, hex(0xb8861a)}, {0.4f, hex(0xfff0a0)}, {1, hex(0x8a5a0a)}}));
    stroke(img, muzzle, 1.4f, hex(0x4a2a03));
    fill(img, housing,
         radial({c.x - 16, c.y - 18}, 80, {{0, hex(0xb8c2ff)}, {0.5f, hex(0x5a63d8)}, {1, hex(0x1d1f5a)}}));
    stroke(img, housing, 3, hex(0xffd45a));
    stroke(img, housing, 1.2f, hex(0x3a2a03));
    fill(img, circle(c, 40), radial(c, 40, {{0, hex(0x0e0f33)}, {0.8f, hex(0x1c1e55)}, {1, hex(0x3a3f8a)}}));
    for (int i = 0; i < 8; ++i) fill(img, circle(polar(c, 45.5f, float(i) * 45 + 22.5f), 2.2f), hex(0xffe9a0));
    glossHighlight(img, c, 50, 0.35f);
    return img;
}

// Drawn behind the barrel at the same centre; the moves number goes on the
// plate at its foot.
Image stand() {
    Image img(210, 240);
    const Vec c{105, 120};
    // Wheels either side of the pivot.
    for (float dx : {-62.0f, 62.0f}) {
        const Vec w{c.x + dx, c.y + 34};
        fill(img, circle(w, 30), hex(0x1d1f4a));
        fill(img, gear(w, 28, 23, 8, 10),
             linear({0, w.y - 28}, {0, w.y + 28}, {{0, hex(0xffe08a)}, {1, hex(0xb0700a)}}));
        fill(img, circle(w, 8), hex(0x3a2a03));
    }
    const Shape arms =
        polygon({{c.x - 70, c.y + 72}, {c.x - 40, c.y - 12}, {c.x + 40, c.y - 12}, {c.x + 70, c.y + 72}});
    fill(img, arms, linear({0, c.y - 12}, {0, c.y + 72}, {{0, hex(0x6a4fd0)}, {1, hex(0x2e1f7a)}}));
    stroke(img, arms, 2, hex(0xb59cff));
    // Foot plate for the moves counter.
    const Shape plate = roundRect(c.x - 78, 176, 156, 62, 22);
    shadow(img, plate, {0, 3}, 4, withAlpha(kBlack, 0.5f));
    fill(img, plate, linear({0, 176}, {0, 238}, {{0, hex(0xffd45a)}, {1, hex(0xb8730a)}}));
    const Shape window = roundRect(c.x - 66, 184, 132, 46, 16);
    fill(img, window, hex(0x1b1240));
    innerShade(img, window, 5, withAlpha(kBlack, 0.6f), {0, 3});
    stroke(img, plate, 1.6f, hex(0x5a3505));
    return img;
}

Image glassRing() {
    Image img(76, 76);
    const Vec c{38, 38};
    const Shape ring = subtract(circle(c, 36), circle(c, 29.5f));
    fill(img, ring, linear({0, 2}, {0, 74}, {{0, hex(0xe8fbff)}, {0.5f, hex(0x7fc8ff)}, {1, hex(0x2a5aa8)}}));
    stroke(img, circle(c, 36), 1.4f, hex(0x1a2f66));
    stroke(img, circle(c, 29.5f), 1.4f, hex(0x1a2f66));
    fill(img, circle(c, 29.5f), withAlpha(hex(0xbfe8ff), 0.12f));
    fill(img, intersect(ring, rect(0, 0, 76, 26)), withAlpha(kWhite, 0.35f));
    return img;
}

}  // namespace

void drawCannon(ArtContext& ctx) {
    ctx.out.addFrame(sheets::kBubbles, "cannon-new.png", barrel());
    ctx.out.addFrame(sheets::kBubbles, "leg-new.png", stand());
    ctx.out.addFrame(sheets::kBubbles, "glass-trim.png", glassRing());
}

}  // namespace ag
