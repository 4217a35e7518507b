// Skeleton texture atlases: the text reader alone, then the loader that
// checks the regions against real page images.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/ref_counted.h"
#include "engine/media/skeleton_atlas.h"
#include "engine/media/texture.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr const char* kFile = "atlas/fuzz.atlas";

struct Page {
    const char* name;
    int width, height;
};
// A small page for hand-written atlases and the pages of the game's own.
constexpr Page kPages[] = {{"page.png", 64, 32},
                           {"bubble-bunny.png", 127, 35},
                           {"bunny-parts.png", 505, 165},
                           {"chi-bunny-parts.png", 125, 70}};

void checkRegions(const eng::TextureAtlas& atlas) {
    // Each check guards the line after it: the page index is used to look up the page, and the
    // page's texture is then asked for its size.
    for (const eng::AtlasRegion& r : atlas.regions) {
        fuzz::expect(r.page < atlas.pages.size(), "a region lies on a page of the atlas");
        const eng::AtlasPage& page = atlas.pages[r.page];
        fuzz::expect(page.texture.get() != nullptr, "a loaded page has its image");
        for (eng::Vec2 uv : eng::regionTextureCorners(r, page.texture->size()))
            fuzz::expect(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1, "a region's corners lie on its page");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("atlas");
    // The images go into the same folder as the atlas file, before the first input, so that an
    // atlas naming one of them has a real size to be checked against.
    for (const Page& p : kPages) fuzz::writePng(std::string("atlas/") + p.name, p.width, p.height);
    return 0;
}

// Runs the same text through both readers: parseAtlas straight from memory, then loadAtlas from a
// file. The first must explain a refusal through error; the second may refuse without further
// checks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::bytesOf(data, size);
    std::string error;
    if (std::optional<eng::TextureAtlas> atlas = eng::parseAtlas(text, error)) {
        fuzz::expect(!atlas->pages.empty(), "a parsed atlas has a page");
        for (const eng::AtlasRegion& r : atlas->regions)
            fuzz::expect(r.page < atlas->pages.size(), "a region lies on a page of the atlas");
    } else {
        fuzz::expect(!error.empty(), "a refused atlas says why");
    }
    fuzz::writeFile(kFile, text);
    if (std::optional<eng::TextureAtlas> loaded = eng::loadAtlas(kFile)) checkRegions(*loaded);
    // The loaded atlas went out of scope with the if above, so its hold on the textures is gone
    // before the cache is cleared and the queue drained. The next input then starts with an empty
    // texture cache.
    eng::sharedTextures().clear();
    eng::ReleaseQueue::drain();
    return 0;
}
