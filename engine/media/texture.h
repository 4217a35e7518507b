#pragma once
// An image file as a texture. Its size is read from the file's header when
// it is loaded. In a window the pixels are decoded on a worker thread as
// soon as the texture is loaded, and uploaded on the main thread: the
// loading screen waits for all of its textures, a screen built later draws
// a texture from the first frame its pixels are ready. Headless runs have no
// window and decode only what a screenshot draws. Once uploaded, the decoded
// pixels of a file are freed: the renderer holds the picture, and the file
// can give them again. An image is refused before
// any decoding when its header claims more than kMaxTextureSide pixels on a
// side, or more than the renderer it is drawn with can hold: a few bytes of
// header must not make the game allocate gigabytes.

#include <future>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_counted.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

class Texture : public RefCounted {
public:
    static constexpr int kMaxTextureSide = 8192;

    // A texture for a resource file; null (and a warning) when the file is
    // missing, not a PNG or JPEG, or of a size that is refused.
    static Texture* load(const std::string& name);
    // A texture over pixels made in memory (taken over: freed with the texture).
    static Texture* fromSurface(SDL_Surface* surface, std::string label);

    Size size() const { return size_; }
    const std::string& name() const { return name_; }
    // The decoded pixels (RGBA), decoding them if they are not held; null when
    // they cannot be decoded. Pixels decoded ahead for a window are at the
    // library's upload scale.
    SDL_Surface* pixels() const;
    // Whether every pixel is known to be fully opaque (once decoded).
    bool isOpaque() const { return opaque_; }
    // Whether decoded pixels are held now.
    bool holdsPixels() const { return surface_ != nullptr; }
    // The renderer's texture holding the uploaded pixels (the texture page
    // they were placed on, or a texture of their own), uploaded on first use;
    // null when they cannot be decoded or are larger than the renderer's
    // largest texture, and, without waiting, while a worker is still
    // decoding them.
    SDL_Texture* uploadedTo(SDL_Renderer* renderer) const;
    // Whether a worker thread is decoding the pixels now.
    bool isDecoding() const;
    bool isUploadedTo(const SDL_Renderer* renderer) const { return uploadOwner_ && uploadOwner_ == renderer; }
    // How many pixels wide the upload is (decoded ahead at the upload scale); 0 when there is none.
    int uploadedWidth() const { return uploadOwner_ ? uploadedWidth_ : 0; }
    // Forgets every upload to this renderer, texture pages included (it is about to go).
    static void forgetUploadsTo(SDL_Renderer* renderer);

private:
    friend class TextureLibrary;
    struct Decoded {
        SDL_Surface* pixels = nullptr;
        std::string failure;  // why there are no pixels
        bool opaque = false;  // every pixel's alpha is full
    };

    Texture() = default;
    ~Texture() override;
    void dropUpload() const;
    // False (refused, with a warning) when the renderer cannot hold the
    // picture; checked before anything is decoded.
    bool fitsIn(SDL_Renderer* renderer) const;
    // The file's pixels, shrunk to `scale` of their size when it is below 1,
    // or why there are none; touches nothing shared, so worker threads may
    // run it.
    Decoded decode(float scale = 1) const;
    // Keeps what decode() gave (warning of a failure); main thread.
    SDL_Surface* keep(Decoded decoded) const;
    // Starts decode() on a thread of its own; pixels() then waits for it.
    void decodeAhead(float scale);
    // Hands the textures' pixels to the renderer; the one step every upload
    // goes through. Pixels small enough go onto the renderer's texture pages
    // (packed together onto pages of their own when `together`, for
    // textures kept for the run), the others into textures of their own;
    // the pixels of a file are freed once the renderer has them. Returns how
    // many were uploaded.
    static size_t upload(SDL_Renderer* renderer, const std::vector<const Texture*>& textures, bool together = false);
    void freePixelsOfFile() const;

    std::string name_;
    std::string path_;
    Size size_;
    mutable SDL_Surface* surface_ = nullptr;
    mutable bool decodeFailed_ = false;
    mutable bool opaque_ = false;
    mutable SDL_Texture* upload_ = nullptr;  // of its own; null on a page
    mutable SDL_Renderer* uploadOwner_ = nullptr;
    mutable int uploadedWidth_ = 0;
    // A decode under way on another thread (waited for when destroyed).
    mutable std::future<Decoded> ahead_;
};

// Textures by resource name. A name that fails is tried again at its next
// use, but warns once. While a window draws them, a texture nothing else
// holds is let go when a screen is left (dropUnused()), unless it was
// preloaded; headless, every texture is kept for the whole run.
class TextureLibrary {
public:
    friend TextureLibrary& sharedTextures();
    // The cached texture, loading it on first use; null when it cannot load.
    Texture* get(const std::string& name);
    // get(), keeping the texture for the whole run even when nothing holds it.
    Texture* preload(const std::string& name);
    void clear();

    // The renderer the window draws with, which uploadAll() fills; null
    // (headless, or the window is closing) leaves pixels to the first draw.
    // While there is one, a texture loaded later starts decoding on a thread
    // of its own at once, so that its first draw finds its pixels ready.
    void setUploadTarget(SDL_Renderer* renderer);
    // How many of the target's pixels one texture pixel covers when drawn
    // (the stage's content scale). Below 1, textures decoded from then on
    // are uploaded at that size: a picture drawn at two thirds of its size
    // needs no more pixels than it shows, and memory holds less than half.
    // Uploads already made keep their size.
    void setDrawScale(float scale) { drawScale_ = scale; }
    SDL_Renderer* uploadTarget() const { return target_; }
    // Decodes every texture held that the upload target lacks, on threads of
    // their own, then uploads them here (the main thread) and frees their
    // pixels. Returns how many were uploaded; with no target, none.
    size_t uploadAll();
    // Uploads to the target every texture whose pixels are decoded and not
    // uploaded yet, those of a screen onto a page of their own together.
    // Returns how many were uploaded.
    size_t uploadReady();
    // Lets go of every texture that only the library holds and that was not
    // preloaded, freeing its upload; only while there is an upload target.
    // Returns how many went.
    size_t dropUnused();
    // Decodes every texture of a file held again, at the upload scale the
    // draw scale gives now, and uploads it in place of the upload it had:
    // the window grew, and what was made smaller would look soft. Returns
    // how many were uploaded; with no target, none.
    size_t uploadAgain();
    // Whether any texture held is being decoded on a worker thread now.
    bool anyDecoding() const;

private:
    struct Entry {
        Ref<Texture> texture;
        bool preloaded = false;
    };
    std::unordered_map<std::string, Entry> textures_;
    SDL_Renderer* target_ = nullptr;
    float drawScale_ = 1;
    // The scale textures are decoded at for the target, at most 1.
    float uploadScale() const;
};

// The textures of the process.
TextureLibrary& sharedTextures();

}  // namespace eng
