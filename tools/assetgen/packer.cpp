/*
 * Lays pictures out on one page and then paints that page. pack() sorts its copy of the items
 * tallest first, then places them on shelves at page widths doubling from 128 to 4096 until the
 * page is no taller than it is wide. renderPage() copies each picture to the x and y that pack()
 * stored, so it needs a page whose places are already set.
 */
#include "tools/assetgen/packer.h"

#include <algorithm>
#include <stdexcept>

namespace ag {
namespace {

// Shelf placement at this page width; returns the height used.
int placeOnShelves(std::vector<PackedItem>& items, int width, int padding) {
    int x = padding, y = padding, shelf = 0;
    for (PackedItem& it : items) {
        const int w = it.image.width(), h = it.image.height();
        // With padding 2 and width 128, pictures 60 wide land at x 2 and 64; the third would start
        // at 126 and opens a new shelf. A fresh shelf has room for any picture because pack()
        // skips widths below the widest one.
        if (x + w + padding > width) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        it.x = x, it.y = y;
        x += w + padding;
        shelf = std::max(shelf, h);
    }
    return y + shelf + padding;
}

}  // namespace

PackedPage pack(std::vector<PackedItem> items, int padding) {
    std::stable_sort(items.begin(), items.end(), [](const PackedItem& a, const PackedItem& b) {
        if (a.image.height() != b.image.height()) return a.image.height() > b.image.height();
        return a.name < b.name;
    });
    int widest = 0;
    for (const PackedItem& it : items) widest = std::max(widest, it.image.width() + 2 * padding);
    // Try growing widths; keep the first that is at least as wide as tall.
    PackedPage best;
    for (int width = 128; width <= 4096; width *= 2) {
        if (width < widest) continue;
        std::vector<PackedItem> trial = items;
        const int height = placeOnShelves(trial, width, padding);
        // The last width is accepted whatever the height, so a page can end up taller than 4096.
        if (height <= width || width == 4096) {
            best.items = std::move(trial);
            best.width = width;
            best.height = height;
            break;
        }
    }
    // The width is still 0 only when a picture with its padding is wider than 4096.
    if (best.width == 0) throw std::runtime_error("pictures too large to pack");
    // Trim the width to what is used.
    int used = 0;
    for (const PackedItem& it : best.items) used = std::max(used, it.x + it.image.width() + padding);
    // An empty list leaves used at 0, and the page still gets a width of 1.
    best.width = std::max(used, 1);
    return best;
}

Image renderPage(const PackedPage& page) {
    Image out(page.width, page.height);
    for (const PackedItem& it : page.items)
        for (int y = 0; y < it.image.height(); ++y)
            for (int x = 0; x < it.image.width(); ++x) out.at(it.x + x, it.y + y) = it.image.at(x, y);
    return out;
}

}  // namespace ag
