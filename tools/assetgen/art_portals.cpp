// The five portals at the bottom of the play field: the back wall with the
// portal mouths, the glowing lights, the stone base with its pillars (and
// the physics outline of that base), and the front lip with the points.
//
// On screen the portals sit at x = centre + {-260, -130, 0, 130, 260} and
// y = 120; the back wall spans y 50..200, the base 50..180, the lip 50..130.

#include <cmath>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/noise.h"
#include "tools/assetgen/plist_writer.h"

namespace ag {
namespace {

// Draws the layers of the portal row and writes the collision outline of its base. The wall and
// the lip place their portals and badges from one list of offsets, and the base picture and the
// outline take the pillars from another, all measured from the picture's middle. Moving a value in
// these tables therefore moves the art and the outline together. The corner points of the pillars,
// though, are spelled out in both stoneBase() and outlineJson() and must be kept equal.
constexpr int kWallW = 720, kWallH = 150;
constexpr int kBaseW = 720, kBaseH = 130;
constexpr float kPortalDx[5] = {-260, -130, 0, 130, 260};
// Each portal lies midway between two pillars: the one at -130 has pillars at -195 and -65.
constexpr float kPillarDx[6] = {-325, -195, -65, 65, 195, 325};
constexpr float kPillarHalfWidth = 12, kPillarTop = 127, kLedgeTop = 18;  // base picture, y up from its bottom

// Sampled in picture pixels, with the noise stretched 14 times, so wall and ledge show a grain of
// the same size.
const Paint kStone = [](Vec p) { return mix(hex(0x7a68b8), hex(0x4a3a86), fractalNoise(p.x / 14, p.y / 14, 61)); };

Image backWall() {
    Image img(kWallW, kWallH);
    const Shape wall = roundRect(4, 8, kWallW - 8, kWallH - 8, 26);
    fill(img, wall, kStone);
    // A separate pass over the stone, light at the top and dark at the bottom, which leaves the
    // grain visible.
    fill(img, wall, linear({0, 8}, {0, 150}, {{0, withAlpha(kWhite, 0.18f)}, {1, withAlpha(kBlack, 0.35f)}}),
         {1, Blend::Atop});
    // A ledge along the top edge (the bunny stands on it).
    fill(img, roundRect(0, 4, kWallW, 16, 8), linear({0, 4}, {0, 20}, {{0, hex(0xd9ccff)}, {1, hex(0x7a68b8)}}));
    // The middles fall at x = 100, 230, 360, 490 and 620. A mouth with its rim is 59 px to each
    // side, so neighbours 130 apart keep 12 px of wall between them.
    for (float dx : kPortalDx) {
        const Vec c{kWallW / 2.0f + dx, 80};
        const Shape mouth = ellipse(c, 54, 46);
        // The larger dark shape goes down first, and the mouth painted over it leaves a 5 px rim.
        fill(img, grown(mouth, 5), hex(0x2a1f55));
        // The first and last stops share one colour, so the sweep closes without a visible seam.
        fill(img, mouth,
             conic(c, 0,
                   {{0, hex(0x120a3a)},
                    {0.25f, hex(0x3a1f8a)},
                    {0.5f, hex(0x0d2a6a)},
                    {0.75f, hex(0x3a1f8a)},
                    {1, hex(0x120a3a)}}));
        for (int arm = 0; arm < 3; ++arm) {
            std::vector<Vec> pts;
            // Nine points make one arm, moving out from radius 4 to 44 while turning 200 degrees.
            // At k = 4 the radius is 24 and the turn 100 degrees.
            for (int k = 0; k <= 8; ++k) {
                const float t = float(k) / 8;
                const Vec p = polar(c, 4 + t * 40, float(arm) * 120 + t * 200);
                // Squashes the round spiral to the shape of the mouth, 46 / 54 being about 0.85.
                pts.push_back({p.x, c.y + (p.y - c.y) * 0.85f});
            }
            fill(img, intersect(mouth, strokePath(pts, 3)), withAlpha(hex(0x9fd8ff), 0.35f), {1, Blend::Over, 2});
        }
        // Laid over the arms, so they brighten towards the middle and sink into the dark near the
        // edge.
        fill(img, mouth,
             radial(c, 50,
                    {{0, withAlpha(hex(0xcff4ff), 0.5f)},
                     {0.5f, withAlpha(hex(0x5ab0ff), 0.1f)},
                     {1, withAlpha(kBlack, 0.4f)}}));
        stroke(img, mouth, 2.5f, hex(0xb59cff));
    }
    return img;
}

Image portalLight() {
    Image img(110, 110);
    const Vec c{55, 55};
    // The last stop is fully transparent at the circle's edge, so the light ends without a hard
    // rim.
    fill(img, circle(c, 54),
         radial(c, 54,
                {{0, withAlpha(kWhite, 0.95f)},
                 {0.2f, withAlpha(hex(0xbff0ff), 0.8f)},
                 {0.6f, withAlpha(hex(0x5ab8ff), 0.3f)},
                 {1, withAlpha(hex(0x5ab8ff), 0)}}));
    fill(img, star(c, 40, 4, 4), withAlpha(kWhite, 0.5f), {1, Blend::Over, 3});
    return img;
}

Image stoneBase() {
    Image img(kBaseW, kBaseH);
    // Lets the drawing use the same upward y as the outline. The pillar top at 127 becomes picture
    // y 3, which leaves a little room for the edge line.
    auto up = [](float x, float y) { return Vec{x, float(kBaseH) - y}; };  // outline space to picture space
    const Shape ledge = rect(0, float(kBaseH) - kLedgeTop, kBaseW, kLedgeTop);
    fill(img, ledge, kStone);
    fill(img, rect(0, float(kBaseH) - kLedgeTop, kBaseW, 4), withAlpha(hex(0xe6dcff), 0.8f));
    for (float dx : kPillarDx) {
        const float x = kBaseW / 2.0f + dx;
        // The same five corners, in the same order, as in outlineJson(); a change to one must be
        // made in the other or bodies will collide with something that isn't drawn.
        const Shape pillar = polygon({up(x - kPillarHalfWidth, 0), up(x + kPillarHalfWidth, 0),
                                      up(x + kPillarHalfWidth, kPillarTop - 12), up(x, kPillarTop),
                                      up(x - kPillarHalfWidth, kPillarTop - 12)});
        shadow(img, pillar, {3, 0}, 3, withAlpha(kBlack, 0.45f));
        fill(img, pillar,
             linear({x - kPillarHalfWidth, 0}, {x + kPillarHalfWidth, 0},
                    {{0, hex(0x4a3a86)}, {0.4f, hex(0xbfb0f0)}, {1, hex(0x3a2a70)}}));
        stroke(img, pillar, 1.4f, hex(0x211a45));
        const Vec gem = up(x, kPillarTop - 20);
        fill(img, regularPolygon(gem, 6, 4),
             linear({gem.x, gem.y - 6}, {gem.x, gem.y + 6}, {{0, hex(0xfff0a0)}, {1, hex(0xe08a10)}}));
    }
    return img;
}

Image frontLip(const Fonts& f) {
    Image img(740, 80);
    const Shape lip = roundRect(4, 6, 732, 72, 20);
    shadow(img, lip, {0, -3}, 5, withAlpha(kBlack, 0.45f));
    fill(img, lip, linear({0, 6}, {0, 78}, {{0, hex(0x8c7ad0)}, {0.15f, hex(0x6a58b0)}, {1, hex(0x2e2266)}}));
    fill(img, roundRect(4, 6, 732, 8, 4), withAlpha(hex(0xefe8ff), 0.85f));
    stroke(img, lip, 2, hex(0x1e1640));
    // Left to right, matched by index with kPortalDx and the colours below. They are painted as
    // text, so an edit here changes the label only.
    const int points[5] = {100, 300, 500, 300, 100};
    const Rgba colours[5] = {hex(0x6fe3ff), hex(0xffd45a), hex(0xff7ac8), hex(0xffd45a), hex(0x6fe3ff)};
    for (int i = 0; i < 5; ++i) {
        // This picture is 740 wide, not 720, so its middle is 370 and the first badge is centred
        // at x = 110.
        const Vec c{370 + kPortalDx[i], 48};
        const Shape badge = roundRect(c.x - 40, c.y - 16, 80, 32, 16);
        fill(img, badge, withAlpha(hex(0x140c3a), 0.8f));
        stroke(img, badge, 2, colours[i]);
        drawText(img, f.bold, std::to_string(points[i]), c,
                 {.size = 22, .top = kWhite, .bottom = colours[i], .outline = 1.5f, .outlineColour = hex(0x140c3a)});
    }
    return img;
}

// The base's pillars and ledge as convex polygons, in fractions of the
// picture's width (for y too), origin at its bottom-left.
std::string outlineJson() {
    auto point = [](float x, float y) {
        // Both axes are divided by the width, which keeps one scale for the shape: (720, 18)
        // becomes (1, 0.025). Dividing y by the height would stretch the outline.
        return "{\"x\":" + formatReal(x / kBaseW) + ",\"y\":" + formatReal(y / kBaseW) + "}";
    };
    // The ledge comes first without a comma; each pillar then brings its own leading comma, which
    // keeps the list valid JSON.
    std::string polys =
        "[" + point(0, 0) + "," + point(kBaseW, 0) + "," + point(kBaseW, kLedgeTop) + "," + point(0, kLedgeTop) + "]";
    for (float dx : kPillarDx) {
        const float x = kBaseW / 2.0f + dx;
        // Runs anticlockwise with y up, like the ledge. The first pillar has x = 360 - 325 = 35
        // and so spans 23 to 47 px before scaling.
        polys += ",[" + point(x - kPillarHalfWidth, 0) + "," + point(x + kPillarHalfWidth, 0) + "," +
                 point(x + kPillarHalfWidth, kPillarTop - 12) + "," + point(x, kPillarTop) + "," +
                 point(x - kPillarHalfWidth, kPillarTop - 12) + "]";
    }
    // The imagePath must match the name under which drawPortals() stores the base picture.
    return "{\"rigidBodies\":[{\"name\":\"portalbody\",\"imagePath\":\"baseportal.png\",\"origin\":{\"x\":0,\"y\":0},"
           "\"polygons\":[" +
           polys + "],\"circles\":[]}]}\n";
}

}  // namespace

void drawPortals(ArtContext& ctx) {
    Output& o = ctx.out;
    o.addFrame(sheets::kPanels, "baseportaltop.png", backWall());
    o.addFileAndFrame(sheets::kPanels, "baseportal.png", stoneBase());
    o.addFileAndFrame(sheets::kPanels, "light.png", portalLight());
    o.addFileAndFrame(sheets::kPanels, "portalcover.png", frontLip(ctx.fonts));
    o.writeFile("portal.json", outlineJson());
}

}  // namespace ag
