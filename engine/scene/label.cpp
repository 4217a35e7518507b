/*
 * Turns a string into textured quads, one per glyph the font can supply, and draws them in a
 * single batch. Changing the text or the alignment reruns the whole layout, which decodes the
 * UTF-8, walks a pen along each line, then shifts and flips the quads into y-up label space.
 * Drawing only transforms the stored quads, so the layout must be current beforehand.
 */
#include "engine/scene/label.h"

#include <algorithm>

#include "engine/scene/canvas.h"

namespace eng {
namespace {

// Code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        const bool truncated = extra > 0 && i + size_t(extra) >= s.size();
        if (extra < 0 || truncated) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes. E2
        // 82 AC gives 2, then 0x82, then 0x20AC.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((n >> 6) != 2) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so E2 41 42 still yields 'A' and 'B'
        // after the U+FFFD.
        i += ok ? size_t(extra) + 1 : 1;
    }
    return out;
}

}  // namespace

Label::Label() { setAnchor({0.5f, 0.5f}); }

Label* Label::create(const std::string& text, const std::string& fntName, TextAlign align) {
    auto* l = new Label();
    // The font must be set before setString(), whose layout measures with it.
    l->font_ = sharedFonts().get(fntName);
    l->align_ = align;
    l->setString(text);
    return l;
}

void Label::setString(const std::string& text) {
    text_ = text;
    layout();
}

void Label::setAlignment(TextAlign align) {
    align_ = align;
    layout();
}

void Label::layout() {
    glyphs_.clear();
    if (!font_) {
        setContentSize({});
        return;
    }
    // First pass: glyphs per line with the pen position; second: alignment.
    struct Line {
        size_t first;
        float width;
    };
    // There is at least one line, so empty text still gets one line height of content.
    std::vector<Line> lines{{0, 0}};
    float pen = 0;
    uint32_t previous = 0;
    for (uint32_t cp : decodeUtf8(text_)) {
        if (cp == '\n') {
            lines.back().width = pen;
            lines.push_back({glyphs_.size(), 0});
            pen = 0;
            previous = 0;
            continue;
        }
        const Glyph* g = font_->glyph(cp);
        if (!g) g = font_->glyph('?');
        // With neither the glyph nor '?' in the font, the character takes no room and the kerning
        // pair carries over it.
        if (!g) continue;
        if (previous) pen += font_->kerning(previous, cp);
        glyphs_.push_back({{pen + g->xOffset, g->yOffset, g->rect.size.width, g->rect.size.height}, g->rect});
        pen += g->xAdvance;
        previous = cp;
    }
    lines.back().width = pen;
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    const float lineHeight = font_->lineHeight();
    const float height = lineHeight * float(lines.size());
    for (size_t li = 0; li < lines.size(); ++li) {
        const size_t end = li + 1 < lines.size() ? lines[li + 1].first : glyphs_.size();
        const float shift = align_ == TextAlign::Center ? (widest - lines[li].width) / 2 : 0;
        const float top = height - lineHeight * float(li);
        for (size_t k = lines[li].first; k < end; ++k) {
            Rect& q = glyphs_[k].quad;
            // yOffset ran down from the line's top; turn it into y up.
            const float glyphTop = top - q.origin.y;
            // With two lines of height 20, the first has its top at 40; a yOffset of 3 and a
            // height of 12 put the quad's bottom at 25.
            q.origin = {q.origin.x + shift, glyphTop - q.size.height};
        }
    }
    setContentSize({widest, height});
}

void Label::draw(Canvas& canvas, const DrawState& state) const {
    if (!font_ || glyphs_.empty()) return;
    const Texture* tex = font_->texture();
    const Size ts = tex->size();
    const Color4 c = vertexColor(state);
    std::vector<CanvasVertex> v;
    v.reserve(glyphs_.size() * 6);
    for (const PlacedGlyph& g : glyphs_) {
        const float u0 = g.source.minX() / ts.width, u1 = g.source.maxX() / ts.width;
        const float v0 = g.source.minY() / ts.height, v1 = g.source.maxY() / ts.height;
        // Texture rows run downwards, so the quad's bottom corners take v1 and its top corners v0.
        const CanvasVertex bl{state.world.apply({g.quad.minX(), g.quad.minY()}), {u0, v1}, c};
        const CanvasVertex br{state.world.apply({g.quad.maxX(), g.quad.minY()}), {u1, v1}, c};
        const CanvasVertex tl{state.world.apply({g.quad.minX(), g.quad.maxY()}), {u0, v0}, c};
        const CanvasVertex tr{state.world.apply({g.quad.maxX(), g.quad.maxY()}), {u1, v0}, c};
        v.insert(v.end(), {bl, br, tl, tl, br, tr});
    }
    canvas.drawTriangles(tex, v.data(), v.size(), blendMode());
}

}  // namespace eng
