#pragma once
// Text through FreeType: glyph coverage masks (optionally grown by a stroke
// for outlines), lines of text as masks, and styled text drawn into art.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tools/assetgen/image.h"
#include "tools/assetgen/paint.h"

namespace ag {

// One glyph's coverage as a white picture; (left, top) place its top-left
// corner relative to the pen on the baseline, y down.
struct GlyphMask {
    Image mask;
    int left = 0, top = 0;
    float advance = 0;
};

// A FreeType face is not safe to share between threads, so each thread that
// draws text opens its own copy of the font on first use; all copies render
// the same pixels.
class FontFace {
public:
    // Throws std::runtime_error when the font file cannot be opened.
    explicit FontFace(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The glyph at this pixel size; strokeRadius > 0 grows it by that much.
    GlyphMask glyph(uint32_t code, int pixelSize, float strokeRadius = 0) const;
    float ascender(int pixelSize) const;
    float descender(int pixelSize) const;  // negative: below the baseline
    float capHeight(int pixelSize) const;
    float kerning(uint32_t left, uint32_t right, int pixelSize) const;

private:
    struct Impl;
    const Impl& impl() const;

    std::string path_;
    mutable std::mutex mutex_;
    mutable std::map<std::thread::id, std::unique_ptr<Impl>> perThread_;
};

// A line of text as a mask; baseline is the row of the baseline in the mask.
struct TextMask {
    Image mask;
    int baseline = 0;
};
TextMask renderLine(const FontFace& face, const std::string& text, int pixelSize, float strokeRadius = 0,
                    float tracking = 0);

struct TextStyle {
    int size = 32;
    Rgba top = kWhite, bottom = kWhite;  // vertical gradient of the fill, cap top to baseline
    float outline = 0;                   // outline radius in pixels, 0 for none
    Rgba outlineColour = kBlack;
    Vec shadowOffset{0, 0};
    Rgba shadowColour{0, 0, 0, 0};
    float shadowBlur = 0;
    float tracking = 0;  // extra pixels between letters
};

// Draws one line centred on this point (the middle of its capital letters).
void drawText(Image& img, const FontFace& face, const std::string& text, Vec centre, const TextStyle& style);
// The width a line would take with this style.
float textWidth(const FontFace& face, const std::string& text, const TextStyle& style);

}  // namespace ag
