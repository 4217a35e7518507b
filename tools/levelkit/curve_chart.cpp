/*
 * Paints one planet's rows back to front: grid lines, win-rate bars, the planned line, the guides
 * and axes, then labels, title and legend. Later strokes cover earlier ones, so moving a step
 * changes what stays visible. Bars, lines and level labels share one scale for rates and one for
 * levels. Rows of other planets are skipped, and the planned line joins up only when the rows come
 * in level order.
 */
#include "tools/levelkit/curve_chart.h"

#include <string>

namespace levels {

namespace {

constexpr int kWidth = 960, kHeight = 540;
constexpr int kLeft = 70, kRight = 20, kTop = 50, kBottom = 60;
constexpr Rgba kBackground{250, 250, 247};
constexpr Rgba kInk{40, 40, 48};
constexpr Rgba kGrid{220, 220, 215};
constexpr Rgba kFloor{200, 60, 50};
constexpr Rgba kPlanned{30, 30, 30};
constexpr Rgba kTypeColours[4] = {{150, 150, 150}, {70, 130, 200}, {90, 170, 90}, {220, 150, 40}};

// Pixel rows grow downward, so rate 1 lies at 50 and rate 0 at 480; 0.25 gives 50 + int(0.75 *
// 430) = 372.
int yOf(double rate) { return kTop + int((1.0 - rate) * (kHeight - kTop - kBottom)); }

}  // namespace

PngImage drawPlanetCurve(int planet, const std::vector<CurveRow>& rows) {
    PngImage image(kWidth, kHeight, kBackground);
    const int first = (planet - 1) * 60 + 1;
    const int plotWidth = kWidth - kLeft - kRight;
    // 870 pixels over 60 levels give 14.5 a slot; the fraction is kept because slots of 14 would
    // end 30 pixels short.
    const double slot = plotWidth / 60.0;
    auto xOf = [&](int level) { return kLeft + int((level - first) * slot); };

    for (int p = 0; p <= 100; p += 10) {
        const int y = yOf(p / 100.0);
        image.line(kLeft, y, kWidth - kRight, y, kGrid);
        const std::string label = std::to_string(p) + "%";
        image.text(kLeft - 8 - PngImage::textWidth(label, 2), y - 7, label, kInk, 2);
    }
    for (const CurveRow& r : rows) {
        if (r.planet() != planet) continue;
        const int x = xOf(r.level), y = yOf(r.winRate());
        // The + 1 takes the bar down to the zero line itself. A type outside 1 to 3 gets the grey
        // of entry 0, which keeps the index in range.
        image.fillRect(x + 2, y, int(slot) - 3, yOf(0) - y + 1, kTypeColours[r.type >= 1 && r.type <= 3 ? r.type : 0]);
    }
    const CurveRow* last = nullptr;
    for (const CurveRow& r : rows) {
        if (r.planet() != planet) continue;
        // A missing level breaks the planned line instead of being bridged.
        if (last && last->level + 1 == r.level)
            image.line(xOf(last->level) + int(slot / 2), yOf(last->planned), xOf(r.level) + int(slot / 2),
                       yOf(r.planned), kPlanned, 2);
        last = &r;
    }
    image.line(kLeft, yOf(0.25), kWidth - kRight, yOf(0.25), kFloor, 2);
    if (planet == 1) image.line(kLeft, yOf(0.8), kWidth - kRight, yOf(0.8), kFloor, 2);
    image.line(kLeft, yOf(0), kWidth - kRight, yOf(0), kInk, 2);
    image.line(kLeft, kTop, kLeft, yOf(0), kInk, 2);
    for (int level = first; level < first + 60; level += 5) {
        const std::string label = std::to_string(level);
        image.text(xOf(level) + int(slot / 2) - PngImage::textWidth(label, 2) / 2, yOf(0) + 10, label, kInk, 2);
    }
    image.text(kLeft, 15,
               "PLANET " + std::to_string(planet) + ": WIN RATE OF THE NOISY BOT, LEVELS " + std::to_string(first) +
                   "-" + std::to_string(first + 59),
               kInk, 2);
    const char* names[3] = {"CLEAR THE TOP", "FREE THE BUNNIES", "ROTATING"};
    int x = kLeft;
    for (int t = 1; t <= 3; ++t) {
        image.fillRect(x, kHeight - 22, 14, 14, kTypeColours[t]);
        image.text(x + 20, kHeight - 21, names[t - 1], kInk, 2);
        x += 40 + PngImage::textWidth(names[t - 1], 2);
    }
    image.line(x, kHeight - 15, x + 24, kHeight - 15, kPlanned, 2);
    image.text(x + 30, kHeight - 21, "PLANNED", kInk, 2);
    return image;
}

}  // namespace levels
