// Whole images through the engine's texture loader, as a sprite's first draw
// takes them: the size from the header at load, then the pixels decoded
// (SDL_image over libpng and libjpeg), uploaded to a software renderer and
// drawn.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/ref_counted.h"
#include "engine/media/media_warnings.h"
#include "engine/media/texture.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr const char* kImage = "image.png";
// The largest side a texture may have; bigger images are refused undecoded.
constexpr float kLargestSide = 8192;

int g_warnings = 0;
SDL_Surface* g_target = nullptr;
SDL_Renderer* g_renderer = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("texture");
    fuzz::countWarnings(&g_warnings);
    g_target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    fuzz::expect(g_target != nullptr, "SDL makes the drawing surface");
    g_renderer = SDL_CreateSoftwareRenderer(g_target);
    fuzz::expect(g_renderer != nullptr, "SDL makes a software renderer");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeFile(kImage, fuzz::bytesOf(data, size));
    // Every input is a new file under the same name: its warning is news.
    eng::forgetToldWarnings();
    g_warnings = 0;
    {
        eng::Ref<eng::Texture> texture(eng::Texture::load(kImage));
        if (!texture) {
            fuzz::expect(g_warnings == 1, "a refused image warns once");
            return 0;
        }
        const eng::Size side = texture->size();
        SDL_Surface* pixels = texture->pixels();
        if (side.width > kLargestSide || side.height > kLargestSide)
            fuzz::expect(pixels == nullptr, "an image above 8192 on a side is never decoded");
        if (pixels) {
            fuzz::expect(pixels->w == int(side.width) && pixels->h == int(side.height),
                         "the pixels have the size the header gave");
            fuzz::expect(pixels->format->format == SDL_PIXELFORMAT_RGBA32, "the pixels are RGBA");
            fuzz::expect(g_warnings == 0, "a decoded image warns of nothing");
        } else {
            fuzz::expect(g_warnings == 1, "an image that cannot be decoded warns once");
        }
        fuzz::expect(texture->pixels() == pixels, "the pixels are decoded once");
        fuzz::expect(g_warnings <= 1, "a failed decode is not retried");
        if (SDL_Texture* upload = texture->uploadedTo(g_renderer)) {
            fuzz::expect(pixels != nullptr, "only decoded pixels are uploaded");
            fuzz::expect(texture->uploadedTo(g_renderer) == upload, "an upload is made once for its renderer");
            const SDL_Rect whole{0, 0, 64, 64}, part{-5, 10, 80, 20};
            SDL_RenderCopy(g_renderer, upload, nullptr, &whole);
            SDL_RenderCopyEx(g_renderer, upload, nullptr, &part, 30.0, nullptr, SDL_FLIP_HORIZONTAL);
        }
    }
    eng::ReleaseQueue::drain();
    return 0;
}
