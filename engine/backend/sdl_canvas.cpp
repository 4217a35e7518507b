#include "engine/backend/sdl_canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/media/texture.h"

namespace eng {
namespace {

// Renderers truncate a texture coordinate times the texture's size to find a
// texel (SDL's software one does for every corner). A page coordinate keeps
// the texel its image's own texture gives: offset + t must not round up into
// the next whole texel when the offset is added.
float pageTexel(int offset, float t) {
    const float p = float(offset) + t;
    if (!(t >= 0) || std::floor(p) == float(offset) + std::floor(t)) return p;
    return std::nextafter(std::floor(p), -INFINITY);
}

// p / size, moved by the last bits so that it times size truncates as p does.
float pageCoordinate(float p, int size) {
    const float s = float(size);
    float q = p / s;
    if (!(p >= 0 && p < float(1 << 24))) return q;
    const int want = int(p);
    while (int(q * s) < want) q = std::nextafter(q, INFINITY);
    while (int(q * s) > want) q = std::nextafter(q, -INFINITY);
    return q;
}

// SDL's software renderer fills a textured triangle in 32-bit sums of a
// corner's texel coordinate times the triangle's doubled area, which overflow
// (and read outside the texture) for large triangles far into a page. It
// copies an upright quad of one colour as a rectangle instead, which is safe.
bool softwareSafe(const SDL_Vertex* v, size_t count) {
    auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    if (count == 6 && v[0].position.y == v[1].position.y && v[0].position.x == v[2].position.x &&
        v[3].position.x == v[2].position.x && v[4].position.x == v[1].position.x &&
        v[5].position.x == v[1].position.x && v[5].position.y == v[2].position.y &&
        v[0].tex_coord.y == v[1].tex_coord.y && v[0].tex_coord.x == v[2].tex_coord.x &&
        v[5].tex_coord.x == v[1].tex_coord.x && v[5].tex_coord.y == v[2].tex_coord.y && same(v[0].color, v[1].color) &&
        same(v[0].color, v[2].color) && same(v[0].color, v[5].color))
        return true;
    for (size_t i = 0; i + 2 < count; i += 3) {
        const SDL_FPoint a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        const double doubled = std::abs(double(b.x - a.x) * double(c.y - a.y) - double(b.y - a.y) * double(c.x - a.x));
        double texel = 0;
        for (size_t k = i; k < i + 3; ++k)
            texel = std::max({texel, std::abs(double(v[k].tex_coord.x)), std::abs(double(v[k].tex_coord.y))});
        if ((texel + 1) * (doubled + 1) * 4 >= double(INT32_MAX)) return false;
    }
    return true;
}

// The corners between which SDL's software renderer copies six vertices as
// one upright rectangle (a blit): top-left `a`, bottom-right `b`. Its test,
// as it runs over a draw call's triangles: the second triangle shares two
// corners with the first, the corners make an upright rectangle, and all
// four have one colour. False: it draws them as triangles.
bool blitCorners(const SDL_Vertex* v, int& a, int& b) {
    const auto same = [&](int i, int k) {
        return v[i].position.x == v[k].position.x && v[i].position.y == v[k].position.y &&
               v[i].tex_coord.x == v[k].tex_coord.x && v[i].tex_coord.y == v[k].tex_coord.y &&
               std::memcmp(&v[i].color, &v[k].color, sizeof v[i].color) == 0;
    };
    int shared = 0;
    for (int i = 3; i < 6; ++i) shared += same(i, 0) || same(i, 1) || same(i, 2) ? 1 : 0;
    if (shared != 2) return false;
    const auto corner = [&](bool topLeft) {
        const auto before = [&](int i, int k) {
            const SDL_FPoint p = v[i].position, q = v[k].position;
            return topLeft ? p.x <= q.x && p.y <= q.y : p.x >= q.x && p.y >= q.y;
        };
        if (before(3, 4)) return before(3, 5) ? 3 : 5;
        return before(4, 5) ? 4 : 5;
    };
    a = corner(true);
    b = corner(false);
    const int c = a != 3 && b != 3 ? 3 : a != 4 && b != 4 ? 4 : 5;
    const auto other = [&](int i) { return !same(i, a) && !same(i, b); };
    const int c2 = other(0) ? 0 : other(1) ? 1 : 2;
    const auto upright = [&](int third) {
        const SDL_FPoint p0 = v[a].position, p1 = v[b].position, p2 = v[third].position;
        return (p0.x == p2.x && p1.y == p2.y) || (p0.y == p2.y && p1.x == p2.x);
    };
    if (!upright(c) || !upright(c2)) return false;
    for (int k : {b, c, c2})
        if (std::memcmp(&v[k].color, &v[a].color, sizeof v[a].color) != 0) return false;
    return true;
}

// Moves every vertex at `from` (an x or a y) to `to`.
void moveEdge(SDL_Vertex* v, float SDL_FPoint::*axis, float from, float to) {
    for (int i = 0; i < 6; ++i)
        if (v[i].position.*axis == from) v[i].position.*axis = to;
}

}  // namespace

bool drawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, float scale, float worldHeight, Batching batching)
    : renderer_(renderer), scale_(scale), worldHeight_(worldHeight), batching_(batching) {
    // Uploads made the other way are forgotten, to be made again this way.
    const bool paged = batching_ == Batching::Pages;
    if (TexturePages::usedBy(renderer) != paged) {
        Texture::forgetUploadsTo(renderer);
        TexturePages::setUsedBy(renderer, paged);
    }
    if (paged) pages_ = &TexturePages::of(renderer);
    softwareTriangles_ = drawsInSoftware(renderer);
}

SdlCanvas::~SdlCanvas() { flush(); }

SDL_Vertex SdlCanvas::pixelVertex(const CanvasVertex& v, const SDL_Rect& area) const {
    return {{v.position.x * scale_, (worldHeight_ - v.position.y) * scale_},
            {v.color.r, v.color.g, v.color.b, v.color.a},
            {pageTexel(area.x, v.uv.x * float(area.w)), pageTexel(area.y, v.uv.y * float(area.h))}};
}

bool SdlCanvas::source(const Texture* texture, const TexturePages::Page*& page, SDL_Texture*& own,
                       SDL_Rect& area) const {
    page = nullptr;
    own = nullptr;
    area = {0, 0, 1, 1};  // texture coordinates stay 0..1 for an upload of its own
    if (!texture) return true;
    // Uploaded on first use, onto a page unless it is large.
    own = texture->uploadedTo(renderer_);
    if (!own) return false;  // pixels that cannot be decoded, or not decoded yet, draw nothing
    if (const TexturePages::Place* place = pages_ ? pages_->find(texture) : nullptr) {
        page = place->page;
        area = place->area;
        own = nullptr;
    }
    return true;
}

bool SdlCanvas::blitSource(const TexturePages::Page* page, SDL_Texture* own, const SDL_Vertex& a, const SDL_Vertex& b,
                           SDL_Rect& texels) const {
    // Page coordinates are kept in the page's pixels until sent, and sent so
    // that they truncate as those do; an upload of its own has them 0..1.
    int texW = 1, texH = 1;
    if (!page && (!own || SDL_QueryTexture(own, nullptr, nullptr, &texW, &texH) != 0)) return false;
    const auto texel = [&](float t, int size) { return page ? int(t) : int(t * float(size)); };
    texels.x = texel(a.tex_coord.x, texW);
    texels.y = texel(a.tex_coord.y, texH);
    texels.w = texel(b.tex_coord.x, texW) - texels.x;
    texels.h = texel(b.tex_coord.y, texH) - texels.y;
    return true;
}

void SdlCanvas::snapBlit(const TexturePages::Page* page, SDL_Texture* own, SDL_Vertex* v) const {
    int a = 0, b = 0;
    SDL_Rect texels{};
    if (!blitCorners(v, a, b) || !blitSource(page, own, v[a], v[b], texels)) return;
    const SDL_FPoint p0 = v[a].position, p1 = v[b].position;
    if (texels.w > 0 && std::abs((p1.x - p0.x) - float(texels.w)) < 1) {
        const float x0 = float(int(p0.x));
        moveEdge(v, &SDL_FPoint::x, p0.x, x0);
        moveEdge(v, &SDL_FPoint::x, p1.x, x0 + float(texels.w));
    }
    if (texels.h > 0 && std::abs((p1.y - p0.y) - float(texels.h)) < 1) {
        const float y0 = float(int(p0.y));
        moveEdge(v, &SDL_FPoint::y, p0.y, y0);
        moveEdge(v, &SDL_FPoint::y, p1.y, y0 + float(texels.h));
    }
}

bool SdlCanvas::stretchedBlit(const Texture* texture, const CanvasVertex* six, SDL_Rect& pixels) const {
    const TexturePages::Page* page = nullptr;
    SDL_Texture* own = nullptr;
    SDL_Rect area{};
    if (!softwareTriangles_ || !texture || !source(texture, page, own, area)) return false;
    SDL_Vertex v[6];
    for (int i = 0; i < 6; ++i) v[i] = pixelVertex(six[i], area);
    int a = 0, b = 0;
    if (!blitCorners(v, a, b)) return false;
    if (page && !softwareSafe(v, 6)) {
        // Drawn from a copy of its own: taken as stretched.
        pixels = {int(v[a].position.x), int(v[a].position.y), int(v[b].position.x - v[a].position.x),
                  int(v[b].position.y - v[a].position.y)};
        return true;
    }
    snapBlit(page, own, v);
    const SDL_FPoint p0 = v[a].position, p1 = v[b].position;
    pixels = {int(p0.x), int(p0.y), int(p1.x - p0.x), int(p1.y - p0.y)};
    SDL_Rect texels{};
    if (!blitSource(page, own, v[a], v[b], texels)) return true;
    // Turned pictures are copied through a surface of their own, whole; so
    // are blits reaching past the output's edges.
    if (texels.w <= 0 || texels.h <= 0 || (texels.w == pixels.w && texels.h == pixels.h)) return false;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    return pixels.x >= 0 && pixels.y >= 0 && pixels.x + pixels.w <= outW && pixels.y + pixels.h <= outH;
}

void SdlCanvas::drawTriangles(const Texture* texture, const CanvasVertex* vertices, size_t count, BlendMode blend) {
    if (count == 0) return;
    const TexturePages::Page* page = nullptr;
    SDL_Texture* own = nullptr;
    SDL_Rect area{};
    if (!source(texture, page, own, area)) return;
    scratch_.clear();
    for (size_t i = 0; i < count; ++i) scratch_.push_back(pixelVertex(vertices[i], area));
    if (page && softwareTriangles_ && !softwareSafe(scratch_.data(), count)) {
        // Drawn from a copy of its own, as without pages.
        own = pages_->ownCopy(texture);
        if (!own) return;
        page = nullptr;
        area = {0, 0, 1, 1};
        for (size_t i = 0; i < count; ++i) scratch_[i] = pixelVertex(vertices[i], area);
    }
    // SDL's software renderer blits upright quads: one drawn a fraction of a
    // pixel off its picture's size is drawn at that size, a plain copy
    // rather than a stretch that repeats or drops a row of texels.
    if (texture && softwareTriangles_)
        for (size_t i = 0; i + 6 <= count; i += 6) snapBlit(page, own, scratch_.data() + i);

    Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const SDL_Vertex& v : scratch_)
        box = {std::min(box.x0, v.position.x), std::min(box.y0, v.position.y), std::max(box.x1, v.position.x),
               std::max(box.y1, v.position.y)};

    // The batch this draw joins: the latest of its source and blend mode, if
    // nothing after it overlaps the draw.
    size_t join = used_;
    const size_t reach = batching_ == Batching::Pages ? kLookBack : 1;
    for (size_t i = used_; i-- > 0 && used_ - i <= reach;) {
        const Batch& b = batches_[i];
        if (b.page == page && b.own == own && b.blend == blend) {
            join = i;
            break;
        }
        if (b.bounds.overlaps(box) &&
            std::any_of(b.boxes.begin(), b.boxes.end(), [&](const Box& o) { return o.overlaps(box); }))
            break;
    }
    if (join == used_) {
        if (used_ == batches_.size()) batches_.emplace_back();
        Batch& fresh = batches_[used_++];
        fresh.page = page;
        fresh.own = own;
        fresh.blend = blend;
        fresh.vertices.clear();
        fresh.boxes.clear();
        fresh.bounds = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    }
    Batch& batch = batches_[join];
    batch.vertices.insert(batch.vertices.end(), scratch_.begin(), scratch_.end());
    batch.boxes.push_back(box);
    batch.bounds = {std::min(batch.bounds.x0, box.x0), std::min(batch.bounds.y0, box.y0),
                    std::max(batch.bounds.x1, box.x1), std::max(batch.bounds.y1, box.y1)};
}

SDL_Rect clipPixels(const Rect& worldRect, float scale, float worldHeight) {
    const float x0 = std::floor(worldRect.minX() * scale);
    const float y0 = std::floor((worldHeight - worldRect.maxY()) * scale);
    const float x1 = std::ceil(worldRect.maxX() * scale);
    const float y1 = std::ceil((worldHeight - worldRect.minY()) * scale);
    return {int(x0), int(y0), std::max(0, int(x1 - x0)), std::max(0, int(y1 - y0))};
}

void SdlCanvas::setClip(const Rect* worldRect) {
    flush();
    if (!worldRect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r = clipPixels(*worldRect, scale_, worldHeight_);
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlCanvas::flush() {
    for (size_t i = 0; i < used_; ++i) send(batches_[i]);
    used_ = 0;
}

void SdlCanvas::send(Batch& batch) {
    const SDL_BlendMode mode = batch.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* gpu = batch.page ? batch.page->texture : batch.own;
    if (batch.page) {
        const int w = batch.page->width, h = batch.page->height;
        for (SDL_Vertex& v : batch.vertices)
            v.tex_coord = {pageCoordinate(v.tex_coord.x, w), pageCoordinate(v.tex_coord.y, h)};
    }
    if (gpu)
        SDL_SetTextureBlendMode(gpu, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, gpu, batch.vertices.data(), int(batch.vertices.size()), nullptr, 0);
    ++drawCalls_;
}

}  // namespace eng
