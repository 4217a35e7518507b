/*
 * Bakes each character into a picture, packs the pictures into one page and writes that page as
 * PNG along with a text description of where each glyph lies. bake() fixes the picture and its
 * offsets from the pen; writeBitmapFont() joins these to the packed positions. The two halves are
 * matched by character code, written as the item's name. Packing must come before the text, which
 * needs the page size and positions.
 */
#include "tools/assetgen/bitmap_font_maker.h"

#include <cmath>
#include <filesystem>

#include "tools/assetgen/packer.h"

namespace ag {
namespace {

struct BakedGlyph {
    uint32_t code;
    Image picture;
    int left, top;  // picture's top-left from the pen on the baseline
    int advance;
};

BakedGlyph bake(const FontFace& face, uint32_t code, const BitmapFontStyle& st) {
    const GlyphMask body = face.glyph(code, st.size);
    const int advance = int(std::lround(body.advance + st.outline));
    // A glyph with no ink, such as the space, still gets a 1 x 1 picture so that it can be packed,
    // and it keeps its advance.
    if (body.mask.empty()) return {code, Image(1, 1), 0, 0, advance};
    const GlyphMask grown = st.outline > 0 ? face.glyph(code, st.size, st.outline) : body;
    // Only a shadow going right or down enlarges the picture; a negative offset counts as 0.
    const int sx = int(std::ceil(std::max(0.0f, st.shadowOffset.x))),
              sy = int(std::ceil(std::max(0.0f, st.shadowOffset.y)));
    Image pic(grown.mask.width() + sx + 1, grown.mask.height() + sy + 1);
    // Painted back to front: shadow, outline, then the fill. Shadow and outline both use the grown
    // mask, so the shadow matches the outlined glyph.
    if (st.shadowColour.a > 0) composite(pic, tinted(grown.mask, st.shadowColour), sx, sy);
    if (st.outline > 0) composite(pic, tinted(grown.mask, st.outlineColour), 0, 0);
    // The fill gradient runs from the capital height to the baseline, the same for every glyph.
    const float cap = face.capHeight(st.size);
    // Both masks are placed from the same pen point, so the difference aligns them: body.left 2
    // and grown.left -1 put the fill 3 pixels in.
    const int fx = body.left - grown.left, fy = body.top - grown.top;
    Image filled = body.mask;
    for (int y = 0; y < filled.height(); ++y)
        for (int x = 0; x < filled.width(); ++x) {
            Pixel& p = filled.at(x, y);
            if (p.a <= 0) continue;
            // Rows count downwards and top is negative above the baseline. With top -20, row 0
            // gives 19.5; for a cap height of 20 that is 0.975, nearly the top colour. Descenders
            // clamp to the bottom colour.
            const float aboveBase = -float(body.top + y) - 0.5f;
            const Rgba c = mix(st.bottom, st.top, clamp01(aboveBase / cap));
            p = {c.r * p.a, c.g * p.a, c.b * p.a, p.a};
        }
    composite(pic, filled, fx, fy);
    return {code, std::move(pic), grown.left, grown.top, advance};
}

}  // namespace

void writeBitmapFont(Output& out, const std::string& fntName, const FontFace& face, const BitmapFontStyle& st) {
    std::vector<BakedGlyph> glyphs;
    std::vector<PackedItem> items;
    for (uint32_t code = 32; code <= 126; ++code) {
        glyphs.push_back(bake(face, code, st));
        items.push_back({std::to_string(code), glyphs.back().picture, 0, 0});
    }
    const PackedPage page = pack(items, 2);
    const std::filesystem::path fnt(fntName);
    const std::string pageFile = fnt.stem().string() + ".png";
    const std::string folder = fnt.parent_path().string();
    out.writePng(folder.empty() ? pageFile : folder + "/" + pageFile, renderPage(page));

    const int ascender = int(std::lround(face.ascender(st.size) + st.outline));
    // The outline counts twice, above and below: ascender 30, descender -8 and outline 2 give 42.
    const int lineHeight = int(std::lround(face.ascender(st.size) - face.descender(st.size) + 2 * st.outline));
    std::string text =
        "info face=\"Quicksand\" size=" + std::to_string(st.size) +
        " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n";
    text += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(ascender) +
            " scaleW=" + std::to_string(page.width) + " scaleH=" + std::to_string(page.height) + " pages=1 packed=0\n";
    text += "page id=0 file=\"" + pageFile + "\"\n";
    text += "chars count=" + std::to_string(glyphs.size()) + "\n";
    for (const BakedGlyph& g : glyphs) {
        const PackedItem* placed = nullptr;
        for (const PackedItem& it : page.items)
            if (it.name == std::to_string(g.code)) placed = &it;
        // The space is described as 0 x 0, hiding its 1 x 1 placeholder.
        const bool blank = g.code == ' ';
        text += "char id=" + std::to_string(g.code) + " x=" + std::to_string(placed->x) +
                " y=" + std::to_string(placed->y) + " width=" + std::to_string(blank ? 0 : g.picture.width()) +
                " height=" + std::to_string(blank ? 0 : g.picture.height()) + " xoffset=" + std::to_string(g.left) +
                " yoffset=" + std::to_string(ascender + g.top) + " xadvance=" + std::to_string(g.advance) +
                " page=0 chnl=15\n";
    }
    out.writeFile(fntName, text);
}

}  // namespace ag
