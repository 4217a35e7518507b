#pragma once
// Bitmap fonts in the plain-text .fnt form: lines of "info", "common",
// "page", "chars", "char" and "kerning" with key=value fields. One page
// (texture) per font is supported.

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/media/texture.h"

namespace eng {

struct Glyph {
    Rect rect;                       // in the texture, pixels, y down
    float xOffset = 0, yOffset = 0;  // from the pen to the glyph's top-left, y down
    float xAdvance = 0;
};

class BitmapFont : public RefCounted {
public:
    // Reads the font and its page texture (next to the .fnt); null with a
    // warning when either is missing or malformed.
    static BitmapFont* load(const std::string& fntName);
    // The same from text already read; textureDir is where the page lives.
    static BitmapFont* parse(const std::string& text, const std::string& textureDir, std::string& error);

    float lineHeight() const { return lineHeight_; }
    float base() const { return base_; }
    Texture* texture() const { return texture_.get(); }
    const Glyph* glyph(uint32_t code) const;
    float kerning(uint32_t first, uint32_t second) const;

private:
    BitmapFont() = default;

    float lineHeight_ = 0;
    float base_ = 0;
    Ref<Texture> texture_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> kerning_;
};

// Fonts by file name, loaded once.
class FontLibrary {
public:
    friend FontLibrary& sharedFonts();
    BitmapFont* get(const std::string& fntName);
    void clear();

private:
    std::unordered_map<std::string, Ref<BitmapFont>> fonts_;
};

// The fonts of the process.
FontLibrary& sharedFonts();

}  // namespace eng
