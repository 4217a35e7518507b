#pragma once
// Texture pages: the images a renderer draws, packed side by side into a few
// large textures, so that sprites of different images can go out in one draw
// call. Each image keeps its own Texture (file, name, size, frames); only its
// upload moves to a page, at the place the page gives it. An image is packed
// the first time it is placed and stays there until its Texture goes or the
// renderer does.
//
// A page is kPageWidth pixels wide and only as tall as its images need; it
// grows (copied on the GPU) as images join it, up to kPageHeight. Each image
// has a one-pixel border repeating its edge pixels, so that sampling at its
// very edge reads what it read from a texture of its own. Images too large
// for a page keep an upload of their own.

#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Texture;

class TexturePages {
public:
    static constexpr int kPageWidth = 2048;
    static constexpr int kPageHeight = 4096;
    // A page grows in steps of this many rows.
    static constexpr int kGrowStep = 128;

    struct Page {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    // Where an image is drawn from: an area of a page, or its own upload
    // (page null, own set, area its whole size).
    struct Place {
        const Page* page = nullptr;
        SDL_Texture* own = nullptr;
        SDL_Rect area{};  // the image's pixels on its page, border excluded
    };

    // The pages of this renderer, made on first use.
    static TexturePages& of(SDL_Renderer* renderer);
    // Drops the pages of a renderer that is about to go.
    static void forgetRenderer(SDL_Renderer* renderer);
    // Drops every placement of a texture that is about to go.
    static void forgetTexture(const Texture* texture);

    // Where the texture is drawn from, packing it now if it is new; null when
    // its pixels cannot be decoded or uploaded (it then draws nothing).
    const Place* place(const Texture* texture);
    size_t pageCount() const { return pages_.size(); }
    // Pixels held by the pages, and those of the images on them, for measuring.
    long pagePixels() const;
    long imagePixels() const;
    // The pages of every renderer.
    static long allPagePixels();
    static long allImagePixels();

    explicit TexturePages(SDL_Renderer* renderer);
    ~TexturePages();
    TexturePages(const TexturePages&) = delete;
    TexturePages& operator=(const TexturePages&) = delete;

private:
    struct Sheet;
    bool packOnPage(SDL_Surface* pixels, Place& place);
    bool grow(Sheet& sheet, int height);

    SDL_Renderer* renderer_;
    std::vector<std::unique_ptr<Sheet>> pages_;
    std::unordered_map<const Texture*, Place> places_;
};

}  // namespace eng
