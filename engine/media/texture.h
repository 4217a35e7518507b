#pragma once
// An image file as a texture. Its size is read from the file's header when
// it is loaded; the pixels are decoded the first time something draws it,
// so headless runs that never draw never decode. An image is refused before
// any decoding when its header claims more than kMaxTextureSide pixels on a
// side, or more than the renderer it is drawn with can hold: a few bytes of
// header must not make the game allocate gigabytes.

#include <string>
#include <unordered_map>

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
    // The decoded pixels (RGBA), or null when they cannot be decoded.
    SDL_Surface* pixels() const;
    // The pixels uploaded to this renderer, made on first use; null when they
    // cannot be decoded or are larger than the renderer's largest texture.
    SDL_Texture* uploadedTo(SDL_Renderer* renderer) const;
    // Forgets every upload to this renderer, texture pages included (it is about to go).
    static void forgetUploadsTo(SDL_Renderer* renderer);

private:
    Texture() = default;
    ~Texture() override;
    void dropUpload() const;

    std::string name_;
    std::string path_;
    Size size_;
    mutable SDL_Surface* surface_ = nullptr;
    mutable bool decodeFailed_ = false;
    mutable SDL_Texture* upload_ = nullptr;
    mutable SDL_Renderer* uploadOwner_ = nullptr;
};

// Textures by resource name, loaded once and kept for the whole run. A name
// that fails is tried again at its next use, but warns once.
class TextureLibrary {
public:
    friend TextureLibrary& sharedTextures();
    // The cached texture, loading it on first use; null when it cannot load.
    Texture* get(const std::string& name);
    void clear();

private:
    std::unordered_map<std::string, Ref<Texture>> textures_;
};

// The textures of the process.
TextureLibrary& sharedTextures();

}  // namespace eng
