#include "engine/media/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <set>

#include "engine/media/image_size.h"
#include "engine/media/media_warnings.h"
#include "engine/media/shared_files.h"
#include "engine/media/texture_pages.h"

namespace eng {
namespace {
std::set<const Texture*>& uploadedTextures() {
    static std::set<const Texture*> set;
    return set;
}

// Why an image of this claimed size is refused, or an empty string.
std::string refusedSize(Size size, int maxWidth, int maxHeight, const char* limit) {
    if (size.width >= 1 && size.height >= 1 && size.width <= float(maxWidth) && size.height <= float(maxHeight))
        return {};
    char text[160];
    std::snprintf(text, sizeof text, "is %.0f x %.0f pixels, %s is %d x %d", double(size.width), double(size.height),
                  limit, maxWidth, maxHeight);
    return text;
}

}  // namespace

Texture* Texture::load(const std::string& name) {
    std::string path = sharedFiles().fullPath(name);
    if (path.empty()) {
        warnOnce("texture '%s' not found", name.c_str());
        return nullptr;
    }
    std::optional<std::string> bytes = sharedFiles().readText(path);
    std::optional<ImageHeader> header = bytes ? readImageHeader(*bytes) : std::nullopt;
    if (!header) {
        warnOnce("texture '%s' is not a PNG or JPEG image", name.c_str());
        return nullptr;
    }
    if (std::string why = refusedSize(header->size, kMaxTextureSide, kMaxTextureSide, "the largest allowed");
        !why.empty()) {
        warnOnce("texture '%s' %s: refused", name.c_str(), why.c_str());
        return nullptr;
    }
    auto* t = new Texture();
    t->name_ = name;
    t->path_ = path;
    t->size_ = header->size;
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
    TexturePages::forgetTexture(this);
    dropUpload();
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* Texture::pixels() const {
    if (surface_ || decodeFailed_) return surface_;
    decodeFailed_ = true;
    // The bytes decoded are the bytes whose header is checked here: the file
    // may have changed since it was loaded.
    std::optional<std::string> bytes = FileSystem::readFile(path_);
    if (!bytes) {
        warnOnce("texture '%s' cannot be decoded: '%s' cannot be read", name_.c_str(), path_.c_str());
        return nullptr;
    }
    std::optional<ImageHeader> header = readImageHeader(*bytes);
    if (!header || header->size != size_ || bytes->size() > size_t(INT_MAX)) {
        warnOnce("texture '%s' cannot be decoded: the file changed since it was loaded", name_.c_str());
        return nullptr;
    }
    // Decoded as the format its header names, so no other decoder reads it.
    SDL_RWops* in = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    // The named loader itself: SDL_image's typed load still guesses by content,
    // and takes a JPEG header followed by "<svg" for a picture to draw.
    SDL_Surface* loaded = !in ? nullptr : header->format == ImageFormat::Png ? IMG_LoadPNG_RW(in) : IMG_LoadJPG_RW(in);
    if (in) SDL_RWclose(in);
    if (loaded && (loaded->w != int(size_.width) || loaded->h != int(size_.height))) {
        warnOnce("texture '%s' cannot be decoded: its pixels are %d x %d, its header says %.0f x %.0f", name_.c_str(),
                 loaded->w, loaded->h, double(size_.width), double(size_.height));
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    if (loaded) {
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!surface_) {
        warnOnce("texture '%s' cannot be decoded: %s", name_.c_str(), IMG_GetError());
        return nullptr;
    }
    decodeFailed_ = false;
    return surface_;
}

SDL_Texture* Texture::uploadedTo(SDL_Renderer* renderer) const {
    if (upload_ && uploadOwner_ == renderer) return upload_;
    dropUpload();
    if (decodeFailed_) return nullptr;
    SDL_RendererInfo info{};
    if (!surface_ && SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0) {
        if (std::string why =
                refusedSize(size_, info.max_texture_width, info.max_texture_height, "the renderer's largest texture");
            !why.empty()) {
            decodeFailed_ = true;
            warnOnce("texture '%s' %s: refused", name_.c_str(), why.c_str());
            return nullptr;
        }
    }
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
    TexturePages::forgetRenderer(renderer);
    std::vector<const Texture*> owned;
    for (const Texture* t : uploadedTextures())
        if (t->uploadOwner_ == renderer) owned.push_back(t);
    for (const Texture* t : owned) t->dropUpload();
}

TextureLibrary& sharedTextures() {
    static TextureLibrary cache;
    return cache;
}

Texture* TextureLibrary::get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
    Texture* t = Texture::load(name);
    if (t) textures_.emplace(name, t);
    return t;
}

void TextureLibrary::clear() {
    textures_.clear();
    forgetToldWarnings();
}

}  // namespace eng
