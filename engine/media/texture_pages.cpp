#include "engine/media/texture_pages.h"

#include <algorithm>
#include <climits>

#include "engine/media/texture.h"

namespace eng {
namespace {

// Left at exit on purpose: textures freed during static destruction still
// ask it to forget them.
std::unordered_map<SDL_Renderer*, std::unique_ptr<TexturePages>>& registry() {
    static auto* pages = new std::unordered_map<SDL_Renderer*, std::unique_ptr<TexturePages>>();
    return *pages;
}

constexpr int kBorder = 1;

int roundUp(int value, int step) { return (value + step - 1) / step * step; }

// One span of a page's skyline: the columns [x, x + width) are used up to row y.
struct Span {
    int x, y, width;
};

}  // namespace

struct TexturePages::Sheet {
    Page page;
    int maxHeight = 0;
    std::vector<Span> skyline;

    // The lowest, then leftmost, spot for a w x h area; false when none is left.
    bool findSpot(int w, int h, int& outX, int& outY) const {
        int bestY = INT_MAX;
        for (size_t i = 0; i < skyline.size(); ++i) {
            const int x = skyline[i].x;
            if (x + w > page.width) break;
            int y = 0;
            for (size_t j = i, covered = 0; covered < size_t(w); ++j) {
                y = std::max(y, skyline[j].y);
                covered += size_t(skyline[j].width);
            }
            if (y + h <= maxHeight && y < bestY) {
                bestY = y;
                outX = x;
            }
        }
        outY = bestY;
        return bestY != INT_MAX;
    }
    void take(int x, int y, int w, int h) {
        std::vector<Span> next;
        for (const Span& s : skyline) {
            if (s.x < x) next.push_back({s.x, s.y, std::min(s.width, x - s.x)});
            if (s.x + s.width > x + w) {
                const int from = std::max(s.x, x + w);
                next.push_back({from, s.y, s.x + s.width - from});
            }
        }
        next.push_back({x, y + h, w});
        std::sort(next.begin(), next.end(), [](const Span& a, const Span& b) { return a.x < b.x; });
        skyline.clear();
        for (const Span& s : next) {
            if (!skyline.empty() && skyline.back().y == s.y)
                skyline.back().width += s.width;
            else
                skyline.push_back(s);
        }
    }
};

TexturePages& TexturePages::of(SDL_Renderer* renderer) {
    auto& pages = registry()[renderer];
    if (!pages) pages = std::make_unique<TexturePages>(renderer);
    return *pages;
}

void TexturePages::forgetRenderer(SDL_Renderer* renderer) { registry().erase(renderer); }

void TexturePages::forgetTexture(const Texture* texture) {
    // Its area stays taken: the game's images live for the whole run.
    for (auto& entry : registry()) entry.second->places_.erase(texture);
}

TexturePages::TexturePages(SDL_Renderer* renderer) : renderer_(renderer) {}

TexturePages::~TexturePages() {
    for (auto& sheet : pages_)
        if (sheet->page.texture) SDL_DestroyTexture(sheet->page.texture);
}

long TexturePages::pagePixels() const {
    long pixels = 0;
    for (const auto& sheet : pages_) pixels += long(sheet->page.width) * sheet->page.height;
    return pixels;
}

long TexturePages::imagePixels() const {
    long pixels = 0;
    for (const auto& [texture, place] : places_)
        if (place.page) pixels += long(place.area.w) * place.area.h;
    return pixels;
}

long TexturePages::allPagePixels() {
    long pixels = 0;
    for (const auto& entry : registry()) pixels += entry.second->pagePixels();
    return pixels;
}

long TexturePages::allImagePixels() {
    long pixels = 0;
    for (const auto& entry : registry()) pixels += entry.second->imagePixels();
    return pixels;
}

const TexturePages::Place* TexturePages::place(const Texture* texture) {
    if (auto it = places_.find(texture); it != places_.end()) return &it->second;
    Place place;
    SDL_Surface* pixels = nullptr;
    const int w = int(texture->size().width), h = int(texture->size().height);
    if (w + 2 * kBorder <= kPageWidth && h + 2 * kBorder <= kPageHeight) pixels = texture->pixels();
    if (!pixels || !packOnPage(pixels, place)) {
        // Too large for a page, or a page cannot be made: an upload of its own.
        place.own = texture->uploadedTo(renderer_);
        if (!place.own) return nullptr;
        place.area = {0, 0, w, h};
    }
    return &places_.emplace(texture, place).first->second;
}

bool TexturePages::packOnPage(SDL_Surface* pixels, Place& place) {
    if (pixels->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(pixels)) return false;
    SDL_RendererInfo info{};
    int width = kPageWidth, height = kPageHeight;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0) width = std::min(width, info.max_texture_width);
        if (info.max_texture_height > 0) height = std::min(height, info.max_texture_height);
    }
    const int w = pixels->w + 2 * kBorder, h = pixels->h + 2 * kBorder;
    if (w > width || h > height) return false;
    Sheet* sheet = nullptr;
    int x = 0, y = 0;
    for (auto it = pages_.rbegin(); it != pages_.rend() && !sheet; ++it)
        if ((*it)->findSpot(w, h, x, y)) sheet = it->get();
    if (!sheet) {
        auto fresh = std::make_unique<Sheet>();
        fresh->page.width = width;
        fresh->maxHeight = height;
        fresh->skyline.push_back({0, 0, width});
        if (!fresh->findSpot(w, h, x, y)) return false;
        pages_.push_back(std::move(fresh));
        sheet = pages_.back().get();
    }
    if (y + h > sheet->page.height && !grow(*sheet, std::min(sheet->maxHeight, roundUp(y + h, kGrowStep))))
        return false;
    sheet->take(x, y, w, h);

    // The pixels, then their edges once more around them.
    SDL_Texture* page = sheet->page.texture;
    const auto* base = static_cast<const uint8_t*>(pixels->pixels);
    const int pitch = pixels->pitch, iw = pixels->w, ih = pixels->h;
    auto copy = [&](int dx, int dy, int cw, int ch, int sx, int sy) {
        const SDL_Rect to{dx, dy, cw, ch};
        SDL_UpdateTexture(page, &to, base + sy * pitch + sx * 4, pitch);
    };
    const int ix = x + kBorder, iy = y + kBorder;
    copy(ix, iy, iw, ih, 0, 0);
    copy(ix, y, iw, 1, 0, 0);
    copy(ix, iy + ih, iw, 1, 0, ih - 1);
    copy(x, iy, 1, ih, 0, 0);
    copy(ix + iw, iy, 1, ih, iw - 1, 0);
    copy(x, y, 1, 1, 0, 0);
    copy(ix + iw, y, 1, 1, iw - 1, 0);
    copy(x, iy + ih, 1, 1, 0, ih - 1);
    copy(ix + iw, iy + ih, 1, 1, iw - 1, ih - 1);
    place.page = &sheet->page;
    place.area = {ix, iy, iw, ih};
    return true;
}

// A taller texture for the page, its rows so far copied over on the GPU.
// A renderer that cannot draw into textures gets its pages whole at once.
bool TexturePages::grow(Sheet& sheet, int height) {
    const bool copyable = SDL_RenderTargetSupported(renderer_);
    if (!copyable) {
        if (sheet.page.texture) return false;
        height = sheet.maxHeight;
    }
    SDL_Texture* bigger =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                          copyable ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, sheet.page.width, height);
    if (!bigger) return false;
    if (SDL_Texture* old = sheet.page.texture) {
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        SDL_Rect clip{};
        const bool clipped = SDL_RenderIsClipEnabled(renderer_);
        SDL_RenderGetClipRect(renderer_, &clip);
        bool copied = false;
        if (SDL_SetRenderTarget(renderer_, bigger) == 0) {
            SDL_SetTextureBlendMode(old, SDL_BLENDMODE_NONE);
            const SDL_Rect to{0, 0, sheet.page.width, sheet.page.height};
            copied = SDL_RenderCopy(renderer_, old, nullptr, &to) == 0;
            SDL_SetRenderTarget(renderer_, target);
            SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
        }
        if (!copied) {
            SDL_DestroyTexture(bigger);
            return false;
        }
        SDL_DestroyTexture(old);
    }
    sheet.page.texture = bigger;
    sheet.page.height = height;
    return true;
}

}  // namespace eng
