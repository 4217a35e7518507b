#pragma once
// The groups of art the generator draws, each into the shared output, and
// the looks they share (glossy balls, panels, buttons).

#include <functional>
#include <vector>

#include "tools/assetgen/output.h"
#include "tools/assetgen/raster.h"
#include "tools/assetgen/text.h"

namespace ag {

struct Fonts {
    const FontFace& bold;
    const FontFace& medium;
    const FontFace& regular;
};

// What a job draws with: its own part of the output and the shared fonts.
struct ArtContext {
    Output& out;
    Fonts fonts;
};

// A piece of art drawn as one job; the pieces are independent of each other.
using ArtJob = std::function<void(ArtContext&)>;

// Grid metrics the art is sized for.
inline constexpr int kBubbleSize = 56;         // frame size of a bubble
inline constexpr float kBubbleRadius = 26.5f;  // drawn radius inside it
inline constexpr Vec kBubbleCentre{28, 28};

void drawColourBubbles(ArtContext& ctx);
void drawSpecialBubbles(ArtContext& ctx);
void drawBigBubbles(ArtContext& ctx);
void drawBubbleAnimations(ArtContext& ctx);
void drawEffects(ArtContext& ctx);
void drawPieces(ArtContext& ctx);
void drawHud(ArtContext& ctx);
void drawPanels(ArtContext& ctx);
void drawHints(ArtContext& ctx);
void drawScreens(ArtContext& ctx);
void drawCannon(ArtContext& ctx);
void drawPortals(ArtContext& ctx);
void drawCharacters(ArtContext& ctx);
void drawFonts(ArtContext& ctx);
void drawParticles(ArtContext& ctx);
// The game's icon for the desktop, in the hicolor theme's layout under
// kDesktopIconFolder (which the install puts in share/icons).
void drawDesktopIcons(ArtContext& ctx);
inline constexpr const char* kDesktopIconFolder = "icons/hicolor";
inline constexpr int kDesktopIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
// The browser page's icons under kPageIconFolder, which the web build copies
// beside the page (its manifest, favicon and home-screen icons name them).
void drawPageIcons(ArtContext& ctx);
inline constexpr const char* kPageIconFolder = "page_icons";
// Groups slow enough to split: one job a picture, in drawing order.
std::vector<ArtJob> planetJobs();
std::vector<ArtJob> backgroundJobs();

// --- shared looks -----------------------------------------------------

// The nine bubble colours, by colour image index.
Rgba bubbleColour(int index);
// A glossy ball: shaded body, darker rim, bounce light; gloss comes separately.
void ballBody(Image& img, Vec c, float r, Rgba base);
// Body plus highlight.
void glossyBall(Image& img, Vec c, float r, Rgba base, float gloss = 1.0f);
// A rounded panel with a border, an inner bevel and a soft drop shadow.
struct PanelLook {
    Rgba top, bottom;  // body gradient
    Rgba border;       // outer border colour
    float borderWidth = 6;
    float radius = 24;
    Rgba rim = withAlpha(kWhite, 0.35f);  // thin light line inside the border
    bool dropShadow = true;
};
void panel(Image& img, float x, float y, float w, float h, const PanelLook& look);
// A glossy pill or rounded button face.
void buttonFace(Image& img, float x, float y, float w, float h, float radius, Rgba base);
// A five-point star with gold shading (filled) or a dim slot (empty).
void goldStar(Image& img, Vec c, float r, bool filled);

}  // namespace ag
