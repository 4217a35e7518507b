/*
 * Lays review entries out as a tall sheet of labelled thumbnails, cut into horizontal bands. The
 * constructor groups the entries and fixes each band's position and height without drawing; band()
 * then paints a single strip on request, so the whole sheet need not be held as one image. Bands
 * keep pointers into the caller's entries, which must therefore outlive the sheet and stay in
 * place.
 */
#include <algorithm>
#include <map>

#include "tools/assetgen/output.h"
#include "tools/assetgen/raster.h"

namespace ag {
namespace {

constexpr int kColumns = 12;
constexpr int kCellW = 170, kCellH = 200, kThumbArea = 150;
constexpr int kHeaderH = 44, kMargin = 16;
// 16 * 2 + 12 * 170 = 2072 pixels.
constexpr int kWidth = kMargin * 2 + kColumns * kCellW;

void checker(Image& img, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const bool dark = ((i / 10) + (j / 10)) % 2 == 0;
            img.paint(x + i, y + j, dark ? hex(0x9aa0a8) : hex(0xc8ccd2), 1.0f);
        }
}

// Cuts long names to fit a cell.
std::string fitted(const FontFace& face, std::string text, const TextStyle& style) {
    while (text.size() > 4 && textWidth(face, text, style) > kCellW - 8) text = text.substr(0, text.size() - 4) + "...";
    // Each pass above drops four characters and adds three dots, a net loss of one: "abcdefgh"
    // becomes "abcd...", then "abc...". The length test ends the loop even if nothing fits.
    return text;
}

const TextStyle kHeader{.size = 24, .top = hex(0xffe9a8), .bottom = hex(0xffc85a)};
const TextStyle kName{.size = 13, .top = kWhite, .bottom = hex(0xdde3ee)};
const TextStyle kInfo{.size = 11, .top = hex(0x9fb0c8), .bottom = hex(0x9fb0c8)};

}  // namespace

ContactSheet::ContactSheet(const std::vector<ReviewEntry>& entries, const FontFace& face) : face_(face) {
    // A map keeps the groups sorted by name, while entries within a group stay in their given
    // order.
    std::map<std::string, std::vector<const ReviewEntry*>> groups;
    for (const ReviewEntry& e : entries) groups[e.where].push_back(&e);
    int y = 0;
    auto add = [&](int height, std::string title, std::vector<const ReviewEntry*> row) {
        bands_.push_back({y, height, std::move(title), std::move(row)});
        y += height;
    };
    add(kMargin, {}, {});
    for (const auto& [where, list] : groups) {
        add(kHeaderH, where == "file" ? "image files" : where, {});
        for (size_t first = 0; first < list.size(); first += kColumns) {
            const auto begin = list.begin() + std::ptrdiff_t(first);
            // The last row takes what is left: 30 entries make rows of 12, 12 and 6.
            add(kCellH, {}, {begin, begin + std::ptrdiff_t(std::min<size_t>(kColumns, list.size() - first))});
        }
        add(kMargin, {}, {});
    }
    height_ = y;
}

int ContactSheet::width() const { return kWidth; }

Image ContactSheet::band(size_t i) const {
    const Band& b = bands_.at(i);
    Image img(kWidth, b.height);
    img.fill(hex(0x20232b));
    if (!b.title.empty())
        drawText(img, face_, b.title, {kMargin + textWidth(face_, b.title, kHeader) / 2, float(kHeaderH / 2)}, kHeader);
    for (size_t column = 0; column < b.row.size(); ++column) {
        const ReviewEntry& e = *b.row[column];
        const int cx = kMargin + int(column) * kCellW;
        // Centres the thumbnail area in its cell, (170 - 150) / 2 = 10 pixels in.
        const int tx = cx + (kCellW - kThumbArea) / 2;
        checker(img, tx, 0, kThumbArea, kThumbArea);
        composite(img, e.thumbnail, tx + (kThumbArea - e.thumbnail.width()) / 2,
                  (kThumbArea - e.thumbnail.height()) / 2);
        drawText(img, face_, fitted(face_, e.name, kName), {float(cx + kCellW / 2), float(kThumbArea + 14)}, kName);
        const std::string size = std::to_string(e.width) + " x " + std::to_string(e.height);
        drawText(img, face_, size, {float(cx + kCellW / 2), float(kThumbArea + 32)}, kInfo);
    }
    return img;
}

}  // namespace ag
