#pragma once
// Bitmap fonts in the engine's text .fnt form, made from a TrueType face:
// every printable ASCII glyph (32..126) with its fill gradient, outline and
// shadow baked in, packed into one page picture beside the .fnt.

#include <string>

#include "tools/assetgen/output.h"
#include "tools/assetgen/text.h"

namespace ag {

struct BitmapFontStyle {
    int size = 32;
    Rgba top = kWhite, bottom = kWhite;  // fill gradient, cap top to baseline
    float outline = 0;
    Rgba outlineColour = kBlack;
    Vec shadowOffset{0, 0};
    Rgba shadowColour{0, 0, 0, 0};
};

// Writes fntName and its page (same stem, .png) under the output root.
void writeBitmapFont(Output& out, const std::string& fntName, const FontFace& face, const BitmapFontStyle& style);

}  // namespace ag
