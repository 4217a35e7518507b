/*
 * Packs decoded images into large shared textures, one set per SDL renderer, and records where
 * each image landed. Images added together are laid out on the CPU first and sent as finished
 * pages; an image added alone takes a spot on an open page, which grows when the spot reaches past
 * its texture. Both routes choose spots by a skyline, the used height of each column, and both end
 * in put(), which records the place and counts the image as a user of its page. That count decides
 * when release() destroys the page.
 */
#include "engine/media/texture_pages.h"

#include <algorithm>
#include <climits>

namespace eng {
namespace {

// Left at exit on purpose: textures freed during static destruction still
// ask it to release them.
std::unordered_map<SDL_Renderer*, std::unique_ptr<TexturePages>>& registry() {
    static auto* pages = new std::unordered_map<SDL_Renderer*, std::unique_ptr<TexturePages>>();
    return *pages;
}

// The page widths tried when images are packed together.
constexpr int kWidthStep = 32;

// For values of zero or more: with a step of 32, 33 gives 64 / 32 * 32 = 64, and 64 stays 64
// because 95 / 32 is 2.
int roundUp(int value, int step) { return (value + step - 1) / step * step; }

// Copies `from` (its area `fromArea`, null for all of it) into `to` at `toArea`
// (null for all of it) on the GPU, replacing what was there; the renderer's
// target and clip are as they were afterwards.
bool copyOnGpu(SDL_Renderer* renderer, SDL_Texture* from, const SDL_Rect* fromArea, SDL_Texture* to,
               const SDL_Rect* toArea) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_Rect clip{};
    // Read before the target changes: SDL switches clipping off when a texture becomes the target,
    // so a clip set on an earlier texture target would be lost on the way back.
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_RenderGetClipRect(renderer, &clip);
    bool copied = false;
    if (SDL_SetRenderTarget(renderer, to) == 0) {
        // Without blending, alpha is copied as it is; blending would mix the pixels with whatever
        // the new texture held.
        SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
        // SDL's software renderer draws an upright quad of one colour as a
        // copy tinted by the texture's colour and alpha, and leaves them set:
        // a page last drawn from by a faded picture would copy over faded.
        SDL_SetTextureColorMod(from, 255, 255, 255);
        SDL_SetTextureAlphaMod(from, 255);
        copied = SDL_RenderCopy(renderer, from, fromArea, toArea) == 0;
        // Reached whether or not the copy worked, so a failed copy also gives the caller its
        // target back.
        SDL_SetRenderTarget(renderer, target);
        SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    }
    return copied;
}

// One span of a page's skyline: the columns [x, x + width) are used up to row y.
struct Span {
    int x, y, width;
};

}  // namespace

// A page with its packing state. Entries in places_ point at both the Sheet and its Page, so each
// Sheet sits behind a unique_ptr and keeps its address when pages_ grows.
struct TexturePages::Sheet {
    Page page;
    // The limit for findSpot(). page.height is only what the texture holds now, and an open page
    // grows from there towards this.
    int maxHeight = 0;
    bool open = false;  // takes images placed one at a time
    // One for each entry in places_ that lies on this page.
    int users = 0;
    // Sorted by x and covering columns 0 to page.width without gap or overlap. findSpot() relies
    // on this and take() keeps it so.
    std::vector<Span> skyline;

    // The lowest, then leftmost, spot for a w x h area; false when none is left.
    bool findSpot(int w, int h, int& outX, int& outY) const {
        // Only left edges of spans are tried. On a page 100 wide with spans (x 0, y 40, width 30)
        // and (30, 10, 70), a 50 x 20 area would rest at y 40 from x 0 but at y 10 from x 30, so
        // it gets (30, 10).
        int bestY = INT_MAX;
        for (size_t i = 0; i < skyline.size(); ++i) {
            const int x = skyline[i].x;
            // Spans run left to right, so later ones do not fit either. The check also keeps the
            // inner loop inside the skyline, since the spans reach page.width.
            if (x + w > page.width) break;
            int y = 0;
            for (size_t j = i, covered = 0; covered < size_t(w); ++j) {
                y = std::max(y, skyline[j].y);
                covered += size_t(skyline[j].width);
            }
            // The strict comparison keeps the leftmost of equally low spots.
            if (y + h <= maxHeight && y < bestY) {
                bestY = y;
                outX = x;
            }
        }
        outY = bestY;
        return bestY != INT_MAX;
    }
    // Raises the columns [x, x + w) to y + h. Taking (30, 10, 50, 20) from spans (0, 40, 30) and
    // (30, 10, 70) leaves (0, 40, 30), (30, 30, 50) and (80, 10, 20). Any free room beneath the
    // area is given up, as a span knows only one height.
    void take(int x, int y, int w, int h) {
        std::vector<Span> next;
        for (const Span& s : skyline) {
            // A span wider than the area can leave a piece on both sides, so the two checks are
            // independent.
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
            // Neighbours of equal height become one span, which keeps the list short for
            // findSpot().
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

bool TexturePages::usedBy(const SDL_Renderer* renderer) {
    // A lookup that adds nothing: asking about a renderer does not create pages for it. An unknown
    // one counts as used, matching the default of used_.
    auto it = registry().find(const_cast<SDL_Renderer*>(renderer));
    return it == registry().end() || it->second->used_;
}

// Goes through of() so that the answer is remembered even before the first image arrives.
void TexturePages::setUsedBy(SDL_Renderer* renderer, bool used) { of(renderer).used_ = used; }

// Destroys the textures through the destructor, so it must run while the renderer still exists.
// Every Place handed out for it is invalid afterwards.
void TexturePages::forgetRenderer(SDL_Renderer* renderer) { registry().erase(renderer); }

bool TexturePages::fits(const SDL_Surface* pixels, bool together) {
    const int tallest = together ? kPageHeight / 2 : kTallestAlone;
    // The border counts towards the limit: alone, 510 rows fit (510 + 2 = 512) and 511 do not.
    // put() reads the pixels as 32-bit values without locking, hence the last two conditions.
    return pixels->w + 2 * kBorder <= kPageWidth && pixels->h + 2 * kBorder <= tallest &&
           pixels->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(pixels);
}

void TexturePages::startNewPages() {
    // Closed pages stay in pages_ and can still be drawn from; addAlone() merely passes them over.
    for (auto& entry : registry())
        for (auto& sheet : entry.second->pages_) sheet->open = false;
}

TexturePages::TexturePages(SDL_Renderer* renderer) : renderer_(renderer) {}

TexturePages::~TexturePages() {
    for (auto& [texture, placed] : places_)
        if (placed.copy) SDL_DestroyTexture(placed.copy);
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
    // Borders are left out, so the difference from pagePixels() is borders plus unused room.
    // Textures made by ownCopy() are in neither sum.
    for (const auto& [texture, placed] : places_) pixels += long(placed.place.area.w) * placed.place.area.h;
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

// The pointer stays good until the texture is released. Read page->texture at each draw, because
// growing a page replaces it.
const TexturePages::Place* TexturePages::find(const Texture* texture) const {
    auto it = places_.find(texture);
    return it == places_.end() ? nullptr : &it->second.place;
}

void TexturePages::release(const Texture* texture) {
    auto it = places_.find(texture);
    if (it == places_.end()) return;
    Sheet* sheet = it->second.sheet;
    if (it->second.copy) SDL_DestroyTexture(it->second.copy);
    places_.erase(it);
    // Its area is not reused: the images of a screen go together, and the
    // page with them.
    if (--sheet->users > 0) return;
    if (sheet->page.texture) SDL_DestroyTexture(sheet->page.texture);
    std::erase_if(pages_, [&](const auto& s) { return s.get() == sheet; });
}

void TexturePages::releaseFrom(SDL_Renderer* renderer, const Texture* texture) {
    // Looks up rather than calling of(), so a late release after forgetRenderer() does not create
    // the pages anew.
    if (auto it = registry().find(renderer); it != registry().end()) it->second->release(texture);
}

SDL_Texture* TexturePages::ownCopy(const Texture* texture) {
    auto it = places_.find(texture);
    if (it == places_.end()) return nullptr;
    Placed& placed = it->second;
    if (placed.copy) return placed.copy;
    const SDL_Rect area = placed.place.area;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
    if (!copy) return nullptr;
    // On failure nothing is stored, so the next call tries again.
    if (!copyOnGpu(renderer_, placed.place.page->texture, &area, copy, nullptr)) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    placed.copy = copy;
    return copy;
}

void TexturePages::pageLimits(int& width, int& height) const {
    SDL_RendererInfo info{};
    width = kPageWidth;
    height = kPageHeight;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // SDL reports 0 when it knows no limit, and the constants then stand.
        if (info.max_texture_width > 0) width = std::min(width, info.max_texture_width);
        if (info.max_texture_height > 0) height = std::min(height, info.max_texture_height);
    }
}

// The page starts without a texture and with height 0; the caller supplies both.
TexturePages::Sheet* TexturePages::newSheet(int width, int maxHeight, bool open) {
    auto fresh = std::make_unique<Sheet>();
    fresh->page.width = width;
    fresh->maxHeight = maxHeight;
    fresh->open = open;
    fresh->skyline.push_back({0, 0, width});
    pages_.push_back(std::move(fresh));
    return pages_.back().get();
}

// The result may be in another order than the input: images packed together come back page by
// page, tallest first.
std::vector<const Texture*> TexturePages::add(std::vector<Image> images, bool together) {
    if (together) return addTogether(std::move(images));
    std::vector<const Texture*> placed;
    for (const Image& image : images)
        if (addAlone(image)) placed.push_back(image.first);
    return placed;
}

bool TexturePages::addAlone(const Image& image) {
    int width = 0, height = 0;
    pageLimits(width, height);
    const int w = image.second->w + 2 * kBorder, h = image.second->h + 2 * kBorder;
    if (w > width || h > height) return false;
    Sheet* sheet = nullptr;
    int x = 0, y = 0;
    // Newest page first. The search stops at the first hit, so x and y are the spot on that sheet.
    for (auto it = pages_.rbegin(); it != pages_.rend() && !sheet; ++it)
        if ((*it)->open && (*it)->findSpot(w, h, x, y)) sheet = it->get();
    const bool fresh = !sheet;
    if (fresh) {
        // An image of 1200 columns gets a page of the full width, a narrower one the usual 1024,
        // or less if the renderer allows less.
        sheet = newSheet(w <= kOpenPageWidth ? std::min(width, kOpenPageWidth) : width, height, true);
        sheet->findSpot(w, h, x, y);
    }
    // The texture grows before the skyline changes, so a failure leaves an existing page as it
    // was. A spot ending at row 120 asks for 128 rows.
    if (y + h > sheet->page.height && !grow(*sheet, std::min(sheet->maxHeight, roundUp(y + h, kGrowStep)))) {
        // newSheet() appended it last, and without users no release() would ever remove it.
        if (fresh) pages_.pop_back();
        return false;
    }
    sheet->take(x, y, w, h);
    put(*sheet, x, y, image);
    return true;
}

std::vector<const Texture*> TexturePages::addTogether(std::vector<Image> images) {
    int width = 0, height = 0;
    pageLimits(width, height);
    std::erase_if(images, [&](const Image& i) {
        return i.second->w + 2 * kBorder > width || i.second->h + 2 * kBorder > height;
    });
    // Tallest first, each at the lowest spot left: the skyline stays flat.
    std::stable_sort(images.begin(), images.end(), [](const Image& a, const Image& b) {
        return a.second->h != b.second->h ? a.second->h > b.second->h : a.second->w > b.second->w;
    });
    struct Spot {
        size_t page;
        int x, y;
    };
    // The images packed on pages `pageWidth` wide, new pages as they fill;
    // the height of each page.
    auto plan = [&](int pageWidth, std::vector<Spot>& spots) {
        std::vector<int> heights;
        Sheet sheet;
        sheet.page.width = pageWidth;
        sheet.maxHeight = height;
        for (const Image& image : images) {
            const int w = image.second->w + 2 * kBorder, h = image.second->h + 2 * kBorder;
            int x = 0, y = 0;
            // Only the latest page is tried; once a new one starts, earlier pages get nothing
            // more. The retry on an empty page succeeds because oversized images and too narrow
            // widths were ruled out before.
            if (heights.empty() || !sheet.findSpot(w, h, x, y)) {
                heights.push_back(0);
                sheet.skyline = {{0, 0, pageWidth}};
                sheet.findSpot(w, h, x, y);
            }
            sheet.take(x, y, w, h);
            // spots runs parallel to images, index for index.
            spots.push_back({heights.size() - 1, x, y});
            heights.back() = std::max(heights.back(), y + h);
        }
        return heights;
    };
    int widest = 0;
    for (const Image& image : images) widest = std::max(widest, image.second->w + 2 * kBorder);
    // The page width, among a few, that holds them in the fewest pixels.
    std::vector<Spot> spots;
    std::vector<int> heights;
    long best = LONG_MAX;
    int bestWidth = width;
    // Tries 32, 64 and so on, ending with the limit itself: for a limit of 100 the widths are 32,
    // 64, 96 and 100.
    for (int w = std::min(width, kWidthStep); w < width + kWidthStep; w += kWidthStep) {
        const int pageWidth = std::min(w, width);
        if (pageWidth < widest) continue;
        std::vector<Spot> tried;
        std::vector<int> used = plan(pageWidth, tried);
        long pixels = 0;
        for (int h : used) pixels += long(pageWidth) * h;
        // A tie keeps the narrower page: two 30 x 30 images take 32 x 64 or 64 x 32, both 2048
        // pixels, and 32 wins.
        if (pixels < best) {
            best = pixels;
            bestWidth = pageWidth;
            spots = std::move(tried);
            heights = std::move(used);
        }
        if (pageWidth == width) break;
    }
    // Each page is put together here and sent whole: one upload, not one an image.
    std::vector<const Texture*> placed;
    for (size_t p = 0; p < heights.size(); ++p) {
        Sheet* sheet = newSheet(bestWidth, heights[p], false);
        sheet->page.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bestWidth, heights[p]);
        sheet->page.height = heights[p];
        // These images are missing from the result, and the sheet goes in the sweep below.
        if (!sheet->page.texture) continue;
        // Zero-filled, so gaps between images are transparent.
        std::vector<uint32_t> whole(size_t(bestWidth) * size_t(heights[p]));
        for (size_t i = 0; i < images.size(); ++i) {
            if (spots[i].page != p) continue;
            put(*sheet, spots[i].x, spots[i].y, images[i], whole.data(), bestWidth);
            placed.push_back(images[i].first);
        }
        SDL_UpdateTexture(sheet->page.texture, nullptr, whole.data(), bestWidth * 4);
    }
    // Each planned page has at least one image, so only those without a texture have no users
    // here.
    std::erase_if(pages_, [](const auto& s) { return s->users == 0; });
    return placed;
}

// Expects a texture that is not on a page yet, since users counts one per entry in places_.
void TexturePages::put(Sheet& sheet, int x, int y, const Image& image, uint32_t* into, int intoPitch) {
    const SDL_Surface* pixels = image.second;
    const int iw = pixels->w, ih = pixels->h, w = iw + 2 * kBorder, h = ih + 2 * kBorder;
    std::vector<uint32_t> own;
    if (!into) {
        own.resize(size_t(w) * size_t(h));
        into = own.data();
        intoPitch = w;
    } else {
        into += size_t(y) * size_t(intoPitch) + size_t(x);
    }
    // The pixels with their edges once more around them, sent in one go.
    for (int row = 0; row < h; ++row) {
        // For an image of 3 rows, the 5 rows written read source rows 0, 0, 1, 2, 2.
        const int from = std::clamp(row - kBorder, 0, ih - 1);
        // The pitch is in bytes and may exceed the row's pixels, so the step is made on a byte
        // pointer.
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels->pixels) +
                                                            size_t(from) * size_t(pixels->pitch));
        uint32_t* dst = into + size_t(row) * size_t(intoPitch);
        // Together with the last column below, this fills exactly one pixel per side, which holds
        // only while kBorder is 1.
        dst[0] = src[0];
        std::copy(src, src + iw, dst + kBorder);
        dst[w - 1] = src[iw - 1];
    }
    if (!own.empty()) {
        const SDL_Rect to{x, y, w, h};
        SDL_UpdateTexture(sheet.page.texture, &to, own.data(), w * 4);
    }
    Placed& placed = places_[image.first];
    // Points at the sheet's Page, not its texture, so places given out earlier survive grow().
    placed.place = {&sheet.page, {x + kBorder, y + kBorder, iw, ih}};
    placed.sheet = &sheet;
    ++sheet.users;
}

// A taller texture for the page, its rows so far copied over on the GPU.
// A renderer that cannot draw into textures gets its pages whole at once.
bool TexturePages::grow(Sheet& sheet, int height) {
    const bool copyable = SDL_RenderTargetSupported(renderer_);
    if (!copyable) {
        // Such a page already has its full height from the first call.
        if (sheet.page.texture) return false;
        height = sheet.maxHeight;
    }
    SDL_Texture* bigger =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                          copyable ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, sheet.page.width, height);
    if (!bigger) return false;
    if (SDL_Texture* old = sheet.page.texture) {
        // The old size as target keeps the rows at the top, unscaled; a null area would stretch
        // them over the taller texture.
        const SDL_Rect to{0, 0, sheet.page.width, sheet.page.height};
        if (!copyOnGpu(renderer_, old, nullptr, bigger, &to)) {
            SDL_DestroyTexture(bigger);
            return false;
        }
        // Destroyed only once its rows are in the new texture; until then a failure leaves the
        // page usable.
        SDL_DestroyTexture(old);
    }
    sheet.page.texture = bigger;
    sheet.page.height = height;
    return true;
}

}  // namespace eng
