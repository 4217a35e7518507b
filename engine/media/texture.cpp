#include "engine/media/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <set>

#include "engine/base/log.h"
#include "engine/media/image_size.h"
#include "engine/media/shared_files.h"

namespace eng {
namespace {
std::set<const Texture*>& uploadedTextures() {
    static std::set<const Texture*> set;
    return set;
}
}  // namespace

Texture* Texture::load(const std::string& name) {
    std::string path = sharedFiles().fullPath(name);
    if (path.empty()) {
        logWarning("texture '%s' not found", name.c_str());
        return nullptr;
    }
    std::optional<std::string> bytes = sharedFiles().readText(path);
    std::optional<Size> size = bytes ? imageSize(*bytes) : std::nullopt;
    if (!size) {
        logWarning("texture '%s' is not a PNG or JPEG image", name.c_str());
        return nullptr;
    }
    // Refused before anything is decoded: a file of a few bytes may claim a
    // picture of gigabytes.
    if (size->width > kLargestTextureSide || size->height > kLargestTextureSide) {
        logWarning("texture '%s' is %.0fx%.0f, larger than %d on a side", name.c_str(), double(size->width),
                   double(size->height), int(kLargestTextureSide));
        return nullptr;
    }
    auto* t = new Texture();
    t->name_ = name;
    t->path_ = path;
    t->size_ = *size;
    t->png_ = bytes->compare(0, 4, "\x89PNG") == 0;
    return t;
}

Texture* Texture::fromSurface(SDL_Surface* surface, std::string label) {
    auto* t = new Texture();
    t->name_ = std::move(label);
    t->surface_ = surface;
    t->size_ = {float(surface->w), float(surface->h)};
    return t;
}

Texture::~Texture() {
    dropUpload();
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* Texture::pixels() const {
    if (surface_ || decodeFailed_) return surface_;
    // Decoded as the format its header names: left to guess by content,
    // SDL_image takes a JPEG header followed by "<svg" for a picture to draw.
    SDL_RWops* file = SDL_RWFromFile(path_.c_str(), "rb");
    SDL_Surface* loaded = !file ? nullptr : png_ ? IMG_LoadPNG_RW(file) : IMG_LoadJPG_RW(file);
    if (file) SDL_RWclose(file);
    if (loaded) {
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!surface_) {
        decodeFailed_ = true;
        logWarning("texture '%s' cannot be decoded: %s", name_.c_str(), IMG_GetError());
    }
    return surface_;
}

SDL_Texture* Texture::uploadedTo(SDL_Renderer* renderer) const {
    if (upload_ && uploadOwner_ == renderer) return upload_;
    dropUpload();
    SDL_Surface* p = pixels();
    if (!p) return nullptr;
    upload_ = SDL_CreateTextureFromSurface(renderer, p);
    if (!upload_) return nullptr;
    uploadOwner_ = renderer;
    SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_BLEND);
    uploadedTextures().insert(this);
    return upload_;
}

void Texture::dropUpload() const {
    if (!upload_) return;
    SDL_DestroyTexture(upload_);
    upload_ = nullptr;
    uploadOwner_ = nullptr;
    uploadedTextures().erase(this);
}

void Texture::forgetUploadsTo(SDL_Renderer* renderer) {
    std::vector<const Texture*> owned;
    for (const Texture* t : uploadedTextures())
        if (t->uploadOwner_ == renderer) owned.push_back(t);
    for (const Texture* t : owned) t->dropUpload();
}

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
    Texture* t = Texture::load(name);
    if (t) textures_.emplace(name, t);
    return t;
}

void TextureCache::clear() { textures_.clear(); }

}  // namespace eng
