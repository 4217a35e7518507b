#pragma once
// Texture pages: the images a renderer draws, packed side by side into a few
// large textures, so that sprites of different images can go out in one draw
// call. Each image keeps its own Texture (file, name, size, frames); only its
// upload goes to a page, at the place the page gives it. Texture::upload()
// is the one step that puts images here.
//
// Images uploaded together (the ones the loading screen preloads, kept for
// the whole run) are packed in one go onto pages of their own, tallest first
// at the lowest spot left, on pages of the width that takes fewest pixels and
// exactly as tall as their images. Images uploaded one at a time (a screen's
// own, as they are first drawn) go onto open pages that grow (copied on the
// GPU) in steps of kGrowStep rows up to kPageHeight; startNewPages() closes
// those, so that the next screen's images share no page with the last one's.
// A page goes with the last image on it.
//
// Each image has a one-pixel border repeating its edge pixels, so that
// sampling at its very edge reads what it read from a texture of its own.
// Images placed alone and taller than kTallestAlone keep an upload of their
// own: a background is one draw anyway, and it would leave an open page
// mostly empty.

#include <SDL.h>

#include <cstdint>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

class Texture;

class TexturePages {
public:
    static constexpr int kPageWidth = 2048;
    static constexpr int kPageHeight = 4096;
    static constexpr int kGrowStep = 32;
    // Open pages are this wide, unless an image needs more.
    static constexpr int kOpenPageWidth = 1024;
    // Images placed alone are at most this tall (border included).
    static constexpr int kTallestAlone = 512;
    // Pixels of border on each side of an image.
    static constexpr int kBorder = 1;

    struct Page {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    // Where an image is drawn from: its pixels on its page, border excluded.
    struct Place {
        const Page* page = nullptr;
        SDL_Rect area{};
    };
    // An image to pack and its decoded RGBA pixels.
    using Image = std::pair<const Texture*, SDL_Surface*>;

    // The pages of this renderer, made on first use.
    static TexturePages& of(SDL_Renderer* renderer);
    // Whether uploads to this renderer go onto pages (they do unless it was
    // told otherwise); a renderer drawing each image from its own upload is
    // told so, with nothing uploaded to it.
    static bool usedBy(const SDL_Renderer* renderer);
    static void setUsedBy(SDL_Renderer* renderer, bool used);
    // Drops the pages of a renderer that is about to go (or whose uploads are
    // all forgotten), and what it was told.
    static void forgetRenderer(SDL_Renderer* renderer);
    // Pixels that go onto a page, placed with others or alone, rather than
    // into an upload of their own.
    static bool fits(const SDL_Surface* pixels, bool together);
    // Closes every open page: images placed from now on start pages of their own.
    static void startNewPages();

    // Packs the images together onto new pages of their own, or one by one
    // onto open pages; returns those placed (the others need uploads of
    // their own).
    std::vector<const Texture*> add(std::vector<Image> images, bool together);
    // Where a texture placed here is drawn from; null when it is not on a page.
    const Place* find(const Texture* texture) const;
    // Frees the texture's area, and its page with the last of them.
    void release(const Texture* texture);
    static void releaseFrom(SDL_Renderer* renderer, const Texture* texture);
    // The texture's pixels copied off its page into a texture of their own,
    // made once and kept while it is placed; for draws the page cannot take.
    SDL_Texture* ownCopy(const Texture* texture);

    size_t pageCount() const { return pages_.size(); }
    // Pixels held by the pages, and those of the images on them, for measuring.
    long pagePixels() const;
    long imagePixels() const;
    static long allPagePixels();
    static long allImagePixels();

    explicit TexturePages(SDL_Renderer* renderer);
    ~TexturePages();
    TexturePages(const TexturePages&) = delete;
    TexturePages& operator=(const TexturePages&) = delete;

private:
    struct Sheet;
    struct Placed {
        Place place;
        Sheet* sheet = nullptr;
        SDL_Texture* copy = nullptr;
    };
    bool addAlone(const Image& image);
    std::vector<const Texture*> addTogether(std::vector<Image> images);
    // Places the image with its border at x, y: written into `into` (the
    // page's pixels, intoPitch wide, sent later) or sent to the page now.
    void put(Sheet& sheet, int x, int y, const Image& image, uint32_t* into = nullptr, int intoPitch = 0);
    bool grow(Sheet& sheet, int height);
    Sheet* newSheet(int width, int height, bool open);
    void pageLimits(int& width, int& height) const;

    SDL_Renderer* renderer_;
    bool used_ = true;
    std::vector<std::unique_ptr<Sheet>> pages_;
    std::unordered_map<const Texture*, Placed> places_;
};

}  // namespace eng
