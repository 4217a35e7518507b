/*
 * Turns text into coverage masks and paints them into pictures. A glyph is loaded as an outline,
 * optionally grown by a stroke, and rasterised; a line is built by walking a pen over its
 * characters and merging their masks into one that knows its baseline row. Styled text renders the
 * line plain and, for an outline or shadow, once more stroked, then layers shadow, outline and
 * gradient fill. The pixel size is state of the FreeType face, so it must be set before metrics or
 * glyphs are read.
 */
#include "tools/assetgen/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace ag {

struct FontFace::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;

    explicit Impl(const std::string& path) {
        if (FT_Init_FreeType(&library)) throw std::runtime_error("FreeType did not start");
        // A constructor that throws never reaches the destructor, so the library has to be
        // released by hand here.
        if (FT_New_Face(library, path.c_str(), 0, &face)) {
            FT_Done_FreeType(library);
            throw std::runtime_error("cannot open font " + path);
        }
        FT_Stroker_New(library, &stroker);
    }
    ~Impl() {
        // The stroker and the face were made from the library, so the library goes last.
        if (stroker) FT_Stroker_Done(stroker);
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void size(int px) const { FT_Set_Pixel_Sizes(face, 0, FT_UInt(px)); }
};

FontFace::FontFace(const std::string& path) : path_(path) {
    impl();  // fail here, not in the middle of drawing, when the file is unusable
}

FontFace::~FontFace() = default;

const FontFace::Impl& FontFace::impl() const {
    std::lock_guard lock(mutex_);
    // The lock covers the map, not the use of the face. The returned reference outlives the lock
    // because map entries do not move when other threads insert theirs, and only the owning thread
    // looks up this one.
    std::unique_ptr<Impl>& mine = perThread_[std::this_thread::get_id()];
    if (!mine) mine = std::make_unique<Impl>(path_);
    return *mine;
}

GlyphMask FontFace::glyph(uint32_t code, int pixelSize, float strokeRadius) const {
    const Impl& ft = impl();
    ft.size(pixelSize);
    GlyphMask out;
    const FT_UInt index = FT_Get_Char_Index(ft.face, code);
    // The stroker needs an outline, so bitmaps embedded in the font are refused. A glyph that
    // fails to load yields an empty mask with no advance.
    if (FT_Load_Glyph(ft.face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT)) return out;
    // FreeType counts in 64ths of a pixel: 640 is 10 pixels. The advance is read before stroking,
    // so outlined and plain lines space their letters alike.
    out.advance = float(ft.face->glyph->advance.x) / 64.0f;
    FT_Glyph g = nullptr;
    if (FT_Get_Glyph(ft.face->glyph, &g)) return out;
    if (strokeRadius > 0) {
        FT_Stroker_Set(ft.stroker, FT_Fixed(strokeRadius * 64), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // Asking for the outer border gives the whole grown shape instead of a ring. The last
        // argument frees the old glyph and leaves the new one in g.
        FT_Glyph_StrokeBorder(&g, ft.stroker, 0, 1);
    }
    if (FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        auto* bg = reinterpret_cast<FT_BitmapGlyph>(g);
        const FT_Bitmap& bm = bg->bitmap;
        out.left = bg->left;
        // FreeType measures top upwards from the baseline; here y runs down, so a glyph rising 20
        // pixels gets top -20.
        out.top = -bg->top;
        out.mask = Image(int(bm.width), int(bm.rows));
        for (unsigned y = 0; y < bm.rows; ++y)
            for (unsigned x = 0; x < bm.width; ++x) {
                // Rows lie pitch bytes apart, which can be more than the width.
                const float a = float(bm.buffer[y * unsigned(std::abs(bm.pitch)) + x]) / 255.0f;
                out.mask.at(int(x), int(y)) = {a, a, a, a};
            }
    }
    FT_Done_Glyph(g);
    return out;
}

float FontFace::ascender(int px) const {
    const Impl& ft = impl();
    ft.size(px);
    return float(ft.face->size->metrics.ascender) / 64.0f;
}

float FontFace::descender(int px) const {
    const Impl& ft = impl();
    ft.size(px);
    return float(ft.face->size->metrics.descender) / 64.0f;
}

float FontFace::capHeight(int px) const {
    // H stands flat on the baseline, so the top of its unstroked mask gives the height: -23 means
    // 23.
    const GlyphMask h = glyph('H', px);
    return float(-h.top);
}

float FontFace::kerning(uint32_t left, uint32_t right, int px) const {
    const Impl& ft = impl();
    if (!FT_HAS_KERNING(ft.face)) return 0;
    ft.size(px);
    FT_Vector k{};
    FT_Get_Kerning(ft.face, FT_Get_Char_Index(ft.face, left), FT_Get_Char_Index(ft.face, right), FT_KERNING_DEFAULT,
                   &k);
    return float(k.x) / 64.0f;
}

TextMask renderLine(const FontFace& face, const std::string& text, int px, float stroke, float tracking) {
    struct Placed {
        GlyphMask g;
        float x;
    };
    std::vector<Placed> placed;
    float pen = 0;
    uint32_t previous = 0;
    for (char byte : text) {
        // Each byte is one character code; going through unsigned char keeps 128 to 255 from
        // turning negative.
        const auto ch = static_cast<unsigned char>(byte);
        if (previous) pen += face.kerning(previous, ch, px);
        GlyphMask g = face.glyph(ch, px, stroke);
        const float advance = g.advance;
        placed.push_back({std::move(g), pen});
        pen += advance + tracking;
        previous = ch;
    }
    // Starting from the pen's range and one row keeps the width of spaces, which have no mask of
    // their own.
    int minX = 0, maxX = int(std::ceil(pen)), minY = 0, maxY = 1;
    for (const Placed& p : placed) {
        if (p.g.mask.empty()) continue;
        const int x = int(std::lround(p.x)) + p.g.left;
        minX = std::min(minX, x), maxX = std::max(maxX, x + p.g.mask.width());
        minY = std::min(minY, p.g.top), maxY = std::max(maxY, p.g.top + p.g.mask.height());
    }
    // Shifting by the minimum makes all positions non-negative: a highest top of -20 puts the
    // baseline at row 20.
    TextMask out{Image(maxX - minX, maxY - minY), -minY};
    for (const Placed& p : placed) {
        if (p.g.mask.empty()) continue;
        composite(out.mask, p.g.mask, int(std::lround(p.x)) + p.g.left - minX, p.g.top - minY, 1.0f, Blend::Add);
    }
    return out;
}

float textWidth(const FontFace& face, const std::string& text, const TextStyle& style) {
    return float(renderLine(face, text, style.size, style.outline, style.tracking).mask.width());
}

void drawText(Image& img, const FontFace& face, const std::string& text, Vec centre, const TextStyle& style) {
    const TextMask body = renderLine(face, text, style.size, 0, style.tracking);
    const float cap = face.capHeight(style.size);
    // Place the plain text so its capitals are centred on the point.
    const int left = int(std::lround(centre.x - float(body.mask.width()) / 2));
    // With centre.y 100, cap 20 and a mask baseline of 24, the baseline falls on row 110 and the
    // mask starts at row 86.
    const int top = int(std::lround(centre.y + cap / 2)) - body.baseline;
    if (style.outline > 0 || style.shadowColour.a > 0) {
        const TextMask grown = renderLine(face, text, style.size, std::max(style.outline, 0.01f), style.tracking);
        // The stroked line is wider by the stroke on each side; align its baseline and centre.
        const int gl = int(std::lround(centre.x - float(grown.mask.width()) / 2));
        const int gt = top + body.baseline - grown.baseline;
        if (style.shadowColour.a > 0) {
            Image sh = tinted(grown.mask, style.shadowColour);
            if (style.shadowBlur > 0) {
                // The blur needs room to spread: a blur of 1.5 pads 3 pixels on each side, and
                // subtracting b below puts the picture back in place.
                const int b = int(std::ceil(style.shadowBlur * 2));
                sh = blurred(padded(sh, b), style.shadowBlur);
                composite(img, sh, gl + int(style.shadowOffset.x) - b, gt + int(style.shadowOffset.y) - b);
            } else {
                composite(img, sh, gl + int(style.shadowOffset.x), gt + int(style.shadowOffset.y));
            }
        }
        if (style.outline > 0) composite(img, tinted(grown.mask, style.outlineColour), gl, gt);
    }
    // The fill: the mask painted with a vertical gradient from cap top to baseline.
    Image layer = body.mask;
    const float capTop = float(body.baseline) - cap;
    Paint gradient = linear({0, capTop}, {0, float(body.baseline)}, {{0, style.top}, {1, style.bottom}});
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            Pixel& p = layer.at(x, y);
            if (p.a <= 0) continue;
            const Rgba c = gradient({float(x) + 0.5f, float(y) + 0.5f});
            const float a = p.a * c.a;
            // Colour is stored multiplied by alpha: coverage 0.5 under a paint alpha of 0.5 gives
            // alpha 0.25.
            p = {c.r * a, c.g * a, c.b * a, a};
        }
    composite(img, layer, left, top);
}

}  // namespace ag
