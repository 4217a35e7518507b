#pragma once
// Packs pictures into one page: rows (shelves) of pictures sorted by height,
// the narrowest page width that keeps the page roughly square.

#include <string>
#include <vector>

#include "tools/assetgen/image.h"

namespace ag {

struct PackedItem {
    std::string name;
    Image image;
    int x = 0, y = 0;  // top-left in the page, set by pack()
};

struct PackedPage {
    std::vector<PackedItem> items;  // in packing order
    int width = 0, height = 0;
};

// Places every picture with `padding` clear pixels around each. The order of
// the input only breaks ties, so equal input gives an equal page.
PackedPage pack(std::vector<PackedItem> items, int padding);
// The page as one picture.
Image renderPage(const PackedPage& page);

}  // namespace ag
