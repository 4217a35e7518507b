// Shards that fly when wood, stone or frozen bubbles break.

#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/noise.h"

namespace ag {
namespace {

// Draws six small shards for each of three materials, a PieceLook giving the name prefix and
// colours and shard() the random outline, and adds them to the bubble sheet.
struct PieceLook {
    const char* prefix;
    Rgba light, dark, edge;
};

Image shard(const PieceLook& look, int n) {
    Image img(26, 26);
    // The seed rests only on these values, so a shard keeps its shape from run to run: piece 1
    // gives 3000 + 7 + 112 = 3119.
    Rng rng(uint64_t(3000 + n * 7 + look.prefix[0]));
    std::vector<Vec> pts;
    const int corners = rng.integer(4, 6);
    // Even six corners, 60 degrees apart with 18 of jitter each, stay at least 24 apart, so they
    // keep their order and the outline can't cross itself.
    for (int k = 0; k < corners; ++k)
        pts.push_back(polar({13, 13}, rng.range(6.5f, 11.5f), float(k) * 360.0f / float(corners) + rng.range(-18, 18)));
    const Shape s = polygon(pts);
    shadow(img, s, {0.8f, 1.2f}, 1.2f, withAlpha(kBlack, 0.45f));
    fill(img, s, linear({4, 3}, {22, 23}, {{0, look.light}, {1, look.dark}}));
    // A light facet on one side of the shard.
    fill(img, intersect(s, polygon({pts[0], pts[1], {13, 13}})), withAlpha(kWhite, 0.28f));
    stroke(img, s, 1.2f, look.edge);
    return img;
}

}  // namespace

void drawPieces(ArtContext& ctx) {
    const PieceLook looks[] = {
        {"piece", hex(0xe0a466), hex(0x7a4a20), hex(0x3a1d08)},
        {"hurdlepiece", hex(0xb4bac2), hex(0x59606a), hex(0x2d3238)},
        {"icepiece", hex(0xf0fbff), hex(0x79c3ee), hex(0x3f86c2)},
    };
    for (const PieceLook& look : looks)
        for (int n = 1; n <= 6; ++n)
            ctx.out.addFrame(sheets::kBubbles, std::string(look.prefix) + std::to_string(n) + ".png", shard(look, n));
}

}  // namespace ag
