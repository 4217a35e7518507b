// Bitmap fonts (.fnt text) over a real page image named page.png.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/ref_counted.h"
#include "engine/media/bitmap_font.h"
#include "engine/media/texture.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr const char* kFontFolder = "fonts";
// Large enough for the game's own fonts.
constexpr int kPageSize = 1024;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("bitmap_font");
    fuzz::writePng(std::string(kFontFolder) + "/page.png", kPageSize, kPageSize);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::bytesOf(data, size));
    std::string error;
    if (eng::BitmapFont* font = eng::BitmapFont::parse(text, (fuzz::root() / kFontFolder).string(), error)) {
        fuzz::expect(font->texture() != nullptr, "a parsed font has its page");
        const eng::Size page = font->texture()->size();
        for (uint32_t code : {0u, 32u, 65u, 0xFFFFFFFFu}) {
            if (const eng::Glyph* g = font->glyph(code))
                fuzz::expect(g->rect.minX() >= 0 && g->rect.minY() >= 0 && g->rect.maxX() <= page.width &&
                                 g->rect.maxY() <= page.height,
                             "a glyph lies inside its page");
            font->kerning(code, 65);
        }
    } else {
        fuzz::expect(!error.empty(), "a refused font says why");
    }
    // Unowned fonts go with the queue; the page texture with the cache.
    eng::sharedTextures().clear();
    eng::ReleaseQueue::drain();
    return 0;
}
