// The hint card shown over a level and the How to play page's panel, in the
// look of the level intro's panel.

#include "tools/assetgen/art.h"

namespace ag {
namespace {

const PanelLook kBoard{hex(0x4b2f9a), hex(0x2a1a66), hex(0xffcf5a), 8, 40};

// A ribbon across the top for the title the game writes on it, centred at
// (w/2, 52) from the top.
void titleRibbon(Image& img, float w) {
    const Shape ribbon = roundRect(w / 2 - 200, 16, 400, 72, 22);
    shadow(img, ribbon, {0, 4}, 5, withAlpha(kBlack, 0.5f));
    fill(img, ribbon, linear({0, 16}, {0, 88}, {{0, hex(0xff7aa8)}, {1, hex(0xc8336e)}}));
    stroke(img, ribbon, 3, hex(0xffe0ec));
}

// A soft window where a picture shows.
void pictureWindow(Image& img, Vec c, float r) {
    const Shape window = circle(c, r);
    fill(img, window, withAlpha(hex(0x140c3a), 0.55f));
    innerShade(img, window, 8, withAlpha(kBlack, 0.5f), {0, 4});
    stroke(img, window, 2, withAlpha(hex(0xb59cff), 0.6f));
}

// W = 600, H = 640. The game writes the title on the ribbon, puts the
// picture in the round window 210 from the top and the text below it.
Image hintCard() {
    Image img(600, 640);
    panel(img, 10, 40, 580, 590, kBoard);
    titleRibbon(img, 600);
    pictureWindow(img, {300, 210}, 100);
    for (int i = 0; i < 8; ++i) {
        const Vec p{float(60 + (i * 151) % 480), float(120 + (i * 83) % 180)};
        if (p.x > 190 && p.x < 410) continue;  // clear of the window
        fill(img, star(p, 4, 1.5f, 4), withAlpha(kWhite, 0.35f));
    }
    return img;
}

// W = 680, H = 900: one page of How to play; the game lays out the rest.
Image howToPlayPanel() {
    Image img(680, 900);
    panel(img, 10, 40, 660, 850, kBoard);
    titleRibbon(img, 680);
    return img;
}

}  // namespace

void drawHints(ArtContext& ctx) {
    Output& o = ctx.out;
    o.addFileAndFrame(sheets::kPanels, "Panel/hintcard.png", hintCard());
    o.addFileAndFrame(sheets::kPanels, "Panel/howtoplay.png", howToPlayPanel());
}

}  // namespace ag
