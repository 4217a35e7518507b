#include <algorithm>
#include <map>

#include "tools/assetgen/output.h"
#include "tools/assetgen/raster.h"

namespace ag {
namespace {

constexpr int kColumns = 12;
constexpr int kCellW = 170, kCellH = 200, kThumbArea = 150;
constexpr int kHeaderH = 44, kMargin = 16;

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
    return text;
}

}  // namespace

Image contactSheet(const std::vector<ReviewEntry>& entries, const FontFace& face) {
    std::map<std::string, std::vector<const ReviewEntry*>> groups;
    for (const ReviewEntry& e : entries) groups[e.where].push_back(&e);
    int height = kMargin;
    for (const auto& [where, list] : groups)
        height += kHeaderH + int((list.size() + kColumns - 1) / kColumns) * kCellH + kMargin;
    Image sheet(kMargin * 2 + kColumns * kCellW, height);
    sheet.fill(hex(0x20232b));
    TextStyle header{.size = 24, .top = hex(0xffe9a8), .bottom = hex(0xffc85a)};
    TextStyle name{.size = 13, .top = kWhite, .bottom = hex(0xdde3ee)};
    TextStyle info{.size = 11, .top = hex(0x9fb0c8), .bottom = hex(0x9fb0c8)};
    int y = kMargin;
    for (const auto& [where, list] : groups) {
        const std::string title = where == "file" ? "image files" : where;
        drawText(sheet, face, title, {kMargin + textWidth(face, title, header) / 2, float(y + kHeaderH / 2)}, header);
        y += kHeaderH;
        for (size_t i = 0; i < list.size(); ++i) {
            const ReviewEntry& e = *list[i];
            const int cx = kMargin + int(i % kColumns) * kCellW, cy = y + int(i / kColumns) * kCellH;
            const int tx = cx + (kCellW - kThumbArea) / 2;
            checker(sheet, tx, cy, kThumbArea, kThumbArea);
            composite(sheet, e.thumbnail, tx + (kThumbArea - e.thumbnail.width()) / 2,
                      cy + (kThumbArea - e.thumbnail.height()) / 2);
            drawText(sheet, face, fitted(face, e.name, name), {float(cx + kCellW / 2), float(cy + kThumbArea + 14)},
                     name);
            const std::string size = std::to_string(e.width) + " x " + std::to_string(e.height);
            drawText(sheet, face, size, {float(cx + kCellW / 2), float(cy + kThumbArea + 32)}, info);
        }
        y += int((list.size() + kColumns - 1) / kColumns) * kCellH + kMargin;
    }
    return sheet;
}

}  // namespace ag
