#include "engine/media/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>
#include <set>
#include <vector>

#include "engine/media/image_size.h"
#include "engine/media/media_warnings.h"
#include "engine/media/shared_files.h"
#include "engine/media/texture_pages.h"

namespace eng {
namespace {

// Whether every pixel of RGBA32 pixels has full alpha (a picture that hides
// whatever lies under it).
bool allOpaque(const SDL_Surface* pixels) {
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row = static_cast<const Uint8*>(pixels->pixels) + size_t(y) * size_t(pixels->pitch);
        for (int x = 0; x < pixels->w; ++x)
            if (row[size_t(x) * 4 + 3] != 255) return false;
    }
    return true;
}

#ifdef __GLIBC__
// Blocks this large or larger are mapped on their own, and unmapped when freed.
constexpr int kOwnMappingBytes = 256 << 10;
#endif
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
    t->opaque_ = surface->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(surface) && allOpaque(surface);
    return t;
}

Texture::~Texture() {
    if (ahead_.valid()) {
        Decoded unused = ahead_.get();
        if (unused.pixels) SDL_FreeSurface(unused.pixels);
    }
    dropUpload();
    if (surface_) SDL_FreeSurface(surface_);
}

Texture::Decoded Texture::decode(float scale) const {
    // The bytes decoded are the bytes whose header is checked here: the file
    // may have changed since it was loaded.
    std::optional<std::string> bytes = FileSystem::readFile(path_);
    if (!bytes) return {nullptr, "'" + path_ + "' cannot be read"};
    std::optional<ImageHeader> header = readImageHeader(*bytes);
    if (!header || header->size != size_ || bytes->size() > size_t(INT_MAX))
        return {nullptr, "the file changed since it was loaded"};
    // Decoded as the format its header names, so no other decoder reads it.
    SDL_RWops* in = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    // The named loader itself: SDL_image's typed load still guesses by content,
    // and takes a JPEG header followed by "<svg" for a picture to draw.
    SDL_Surface* loaded = !in ? nullptr : header->format == ImageFormat::Png ? IMG_LoadPNG_RW(in) : IMG_LoadJPG_RW(in);
    if (in) SDL_RWclose(in);
    if (loaded && (loaded->w != int(size_.width) || loaded->h != int(size_.height))) {
        char why[160];
        std::snprintf(why, sizeof why, "its pixels are %d x %d, its header says %.0f x %.0f", loaded->w, loaded->h,
                      double(size_.width), double(size_.height));
        SDL_FreeSurface(loaded);
        return {nullptr, why};
    }
    Decoded decoded;
    if (loaded) {
        decoded.pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!decoded.pixels) {
        decoded.failure = IMG_GetError();
        return decoded;
    }
    decoded.opaque = allOpaque(decoded.pixels);
    const int w = std::max(1, int(std::ceil(float(decoded.pixels->w) * scale)));
    const int h = std::max(1, int(std::ceil(float(decoded.pixels->h) * scale)));
    if (scale < 1 && (w < decoded.pixels->w || h < decoded.pixels->h)) {
        SDL_Surface* smaller = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (smaller && SDL_SoftStretchLinear(decoded.pixels, nullptr, smaller, nullptr) == 0) {
            SDL_FreeSurface(decoded.pixels);
            decoded.pixels = smaller;
        } else if (smaller) {
            SDL_FreeSurface(smaller);  // drawn at full size then
        }
    }
    return decoded;
}

SDL_Surface* Texture::keep(Decoded decoded) const {
    if (!decoded.pixels) {
        decodeFailed_ = true;
        warnOnce("texture '%s' cannot be decoded: %s", name_.c_str(), decoded.failure.c_str());
        return nullptr;
    }
    surface_ = decoded.pixels;
    opaque_ = decoded.opaque;
    return surface_;
}

void Texture::decodeAhead(float scale) {
    if (surface_ || decodeFailed_ || path_.empty() || ahead_.valid()) return;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // No threads to decode on (the browser build without them): decoded here and now.
    keep(decode(scale));
#else
    // Only path_ and size_ are read there, and they never change.
    ahead_ = std::async(std::launch::async, [this, scale] { return decode(scale); });
#endif
}

SDL_Surface* Texture::pixels() const {
    if (ahead_.valid()) return keep(ahead_.get());
    if (surface_ || decodeFailed_ || path_.empty()) return surface_;
    return keep(decode());
}

bool Texture::isDecoding() const {
    return ahead_.valid() && ahead_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool Texture::fitsIn(SDL_Renderer* renderer) const {
    SDL_RendererInfo info{};
    if (surface_ || SDL_GetRendererInfo(renderer, &info) != 0 || info.max_texture_width <= 0 ||
        info.max_texture_height <= 0)
        return true;
    std::string why =
        refusedSize(size_, info.max_texture_width, info.max_texture_height, "the renderer's largest texture");
    if (why.empty()) return true;
    decodeFailed_ = true;
    warnOnce("texture '%s' %s: refused", name_.c_str(), why.c_str());
    return false;
}

SDL_Texture* Texture::uploadedTo(SDL_Renderer* renderer) const {
    if (uploadOwner_ == renderer && renderer) {
        if (upload_) return upload_;
        const TexturePages::Place* place = TexturePages::of(renderer).find(this);
        return place ? place->page->texture : nullptr;
    }
    // A frame does not wait for a worker: the texture is drawn from the
    // first frame its pixels are ready.
    if (isDecoding()) return nullptr;
    dropUpload();
    if (decodeFailed_ || !fitsIn(renderer)) return nullptr;
    // A screen's first frame finds its textures decoded ahead: they go onto
    // a page together, this one with them.
    if (renderer == sharedTextures().uploadTarget()) sharedTextures().uploadReady();
    if (!isUploadedTo(renderer) && upload(renderer, {this}) == 0) return nullptr;
    return uploadedTo(renderer);
}

size_t Texture::upload(SDL_Renderer* renderer, const std::vector<const Texture*>& textures, bool together) {
    std::vector<TexturePages::Image> small;
    std::vector<const Texture*> own;
    const bool paged = TexturePages::usedBy(renderer);
    for (const Texture* t : textures) {
        SDL_Surface* p = t->pixels();
        if (!p) continue;
        if (paged && TexturePages::fits(p, together))
            small.emplace_back(t, p);
        else
            own.push_back(t);
    }
    size_t uploaded = 0;
    if (!small.empty()) {
        std::vector<const Texture*> placed = TexturePages::of(renderer).add(small, together);
        for (const Texture* t : placed) {
            t->uploadOwner_ = renderer;
            t->uploadedWidth_ = t->surface_ ? t->surface_->w : 0;
            uploadedTextures().insert(t);
            t->freePixelsOfFile();
        }
        uploaded += placed.size();
        // What no page could take gets a texture of its own.
        for (const auto& [t, p] : small)
            if (!t->isUploadedTo(renderer)) own.push_back(t);
    }
    for (const Texture* t : own) {
        t->upload_ = SDL_CreateTextureFromSurface(renderer, t->surface_);
        if (!t->upload_) continue;
        t->uploadOwner_ = renderer;
        t->uploadedWidth_ = t->surface_->w;
        SDL_SetTextureBlendMode(t->upload_, SDL_BLENDMODE_BLEND);
        uploadedTextures().insert(t);
        t->freePixelsOfFile();
        ++uploaded;
    }
    return uploaded;
}

void Texture::freePixelsOfFile() const {
    // The renderer holds the picture now; a file gives the pixels again if
    // they are asked for. Pixels made in memory have nowhere to come from.
    if (path_.empty()) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void Texture::dropUpload() const {
    if (!uploadOwner_) return;
    if (upload_)
        SDL_DestroyTexture(upload_);
    else
        TexturePages::releaseFrom(uploadOwner_, this);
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
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.texture.get();
    Texture* t = Texture::load(name);
    if (!t) return nullptr;
    textures_.emplace(name, Entry{t, false});
    if (target_ && t->fitsIn(target_)) t->decodeAhead(uploadScale());
    return t;
}

Texture* TextureLibrary::preload(const std::string& name) {
    Texture* t = get(name);
    if (t) textures_[name].preloaded = true;
    return t;
}

void TextureLibrary::setUploadTarget(SDL_Renderer* renderer) {
    if (renderer && !target_) {
        // SDL_image starts its decoders here, before any thread needs them.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
#ifdef __GLIBC__
        // Decoded pictures are large and go once uploaded. By default glibc
        // raises its mmap threshold after the first such free, and the next
        // pictures then come from heaps that keep their pages for good.
        mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
    }
    target_ = renderer;
}

size_t TextureLibrary::uploadAll() {
    if (!target_) return 0;
    std::vector<Texture*> wanted;
    std::set<const Texture*> preloaded;
    for (auto& [name, entry] : textures_)
        if (!entry.texture->isUploadedTo(target_) && entry.texture->fitsIn(target_)) {
            wanted.push_back(entry.texture.get());
            if (entry.preloaded) preloaded.insert(entry.texture.get());
        }
    // Every decode starts before the first upload waits, so they overlap.
    for (Texture* t : wanted) t->decodeAhead(uploadScale());
    // The preloaded ones at once, so that their pages are packed from all
    // of them; the others one by one, onto pages that go with their screen.
    std::vector<const Texture*> kept;
    size_t uploaded = 0;
    for (Texture* t : wanted) {
        if (!t->pixels()) continue;
        if (preloaded.count(t))
            kept.push_back(t);
        else
            uploaded += Texture::upload(target_, {t});
    }
    return uploaded + Texture::upload(target_, kept, true);
}

size_t TextureLibrary::uploadReady() {
    if (!target_) return 0;
    std::vector<const Texture*> together;
    size_t uploaded = 0;
    for (auto& [name, entry] : textures_) {
        const Texture* t = entry.texture.get();
        if (t->isUploadedTo(target_) || t->isDecoding() || t->decodeFailed_ || !(t->surface_ || t->ahead_.valid()) ||
            !t->fitsIn(target_))
            continue;
        SDL_Surface* p = t->pixels();
        if (!p) continue;
        // A backdrop keeps a texture of its own rather than make the page tall.
        if (p->h + 2 * TexturePages::kBorder <= TexturePages::kTallestAlone)
            together.push_back(t);
        else
            uploaded += Texture::upload(target_, {t});
    }
    return uploaded + Texture::upload(target_, together, together.size() > 1);
}

float TextureLibrary::uploadScale() const {
    float logical = 1, unused = 1;
    // A logical size makes the renderer scale what it is given once more.
    if (target_) SDL_RenderGetScale(target_, &logical, &unused);
    const float scale = drawScale_ * (logical > 0 ? logical : 1);
    return scale > 0 && scale < 1 ? scale : 1;
}

size_t TextureLibrary::uploadAgain() {
    if (!target_) return 0;
    Texture::forgetUploadsTo(target_);
    for (auto& item : textures_) {
        const Texture* t = item.second.texture.get();
        // Pixels decoded, or being decoded, at the old size go too.
        if (t->isDecoding()) t->pixels();
        t->freePixelsOfFile();
    }
    return uploadAll();
}

size_t TextureLibrary::dropUnused() {
    if (!target_) return 0;
    // Only the library's reference is left, and a worker would make the
    // texture's destruction wait for it.
    const size_t dropped = std::erase_if(textures_, [](const auto& item) {
        const Entry& entry = item.second;
        return !entry.preloaded && entry.texture->referenceCount() == 1 && !entry.texture->isDecoding();
    });
#ifdef __GLIBC__
    // A screen's worth of pictures and their decoding has just gone; without
    // this the freed pages stay with the process.
    malloc_trim(0);
#endif
    // The next screen's images go onto pages of their own, which go with them.
    TexturePages::startNewPages();
    return dropped;
}

bool TextureLibrary::anyDecoding() const {
    return std::any_of(textures_.begin(), textures_.end(),
                       [](const auto& item) { return item.second.texture->isDecoding(); });
}

void TextureLibrary::clear() {
    textures_.clear();
    forgetToldWarnings();
}

}  // namespace eng
