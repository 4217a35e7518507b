// The nine colour bubbles. Each carries its own symbol so colours can be
// told apart without colour vision.

#include <string>

#include "tools/assetgen/art.h"

namespace ag {
namespace {

enum class Symbol { Heart, Triangle, Star, Diamond, Ring, Square, Crescent, Cross, Dot };

Shape symbolShape(Symbol s, Vec c) {
    switch (s) {
        case Symbol::Heart: return heart({c.x, c.y + 0.5f}, 21);
        case Symbol::Triangle: return grown(regularPolygon({c.x, c.y + 1.5f}, 9.5f, 3), 1.5f);
        case Symbol::Star: return grown(star(c, 10.5f, 4.8f, 5), 0.8f);
        case Symbol::Diamond:
            return grown(polygon({{c.x, c.y - 10}, {c.x + 7.5f, c.y}, {c.x, c.y + 10}, {c.x - 7.5f, c.y}}), 0.8f);
        case Symbol::Ring: return outline(circle(c, 7), 4.5f);
        case Symbol::Square: return roundRect(c.x - 7.5f, c.y - 7.5f, 15, 15, 3);
        case Symbol::Crescent: return subtract(circle(c, 9.5f), circle({c.x + 5, c.y - 3}, 8));
        case Symbol::Cross:
            return unite(roundRect(c.x - 2.6f, c.y - 9, 5.2f, 18, 2), roundRect(c.x - 9, c.y - 2.6f, 18, 5.2f, 2));
        case Symbol::Dot: return circle(c, 7.0f);
    }
    return circle(c, 1);
}

constexpr Symbol kSymbols[9] = {Symbol::Heart,  Symbol::Triangle, Symbol::Star,  Symbol::Diamond, Symbol::Ring,
                                Symbol::Square, Symbol::Crescent, Symbol::Cross, Symbol::Dot};

}  // namespace

Image colourBubble(int index) {
    Image img(kBubbleSize, kBubbleSize);
    const Rgba base = bubbleColour(index);
    ballBody(img, kBubbleCentre, kBubbleRadius, base);
    // The symbol sits slightly low and is embossed: dark rim, light face.
    const Shape sym = symbolShape(kSymbols[index], {kBubbleCentre.x + 0.5f, kBubbleCentre.y + 2});
    shadow(img, sym, {0.8f, 1.4f}, 1.5f, withAlpha(shade(base, -0.7f), 0.7f));
    // A pale bubble gets a dark symbol so it still stands out.
    const bool pale = index == 8;
    const Rgba rim = pale ? withAlpha(kWhite, 0.9f) : withAlpha(shade(base, -0.55f), 0.9f);
    const Rgba faceTop = pale ? hex(0x56617a) : withAlpha(kWhite, 0.97f);
    const Rgba faceBottom = pale ? hex(0x2e3648) : withAlpha(shade(base, 0.7f), 0.95f);
    fill(img, grown(sym, 1.3f), rim);
    fill(img, sym, linear({0, 18}, {0, 40}, {{0, faceTop}, {1, faceBottom}}));
    glossHighlight(img, kBubbleCentre, kBubbleRadius);
    return img;
}

void drawColourBubbles(ArtContext& ctx) {
    for (int i = 0; i < 9; ++i) ctx.out.addFrame(sheets::kBubbles, std::to_string(i) + ".png", colourBubble(i));
}

}  // namespace ag
