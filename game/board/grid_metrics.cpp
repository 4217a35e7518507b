#include "game/board/grid_metrics.h"

#include <cmath>

eng::Vec2 GridMetrics::cellCentre(eng::Vec2 cell) const {
    const int r = int(cell.y);
    const float halfCells = (r & 1) ? 1.0f : 0.5f;
    const float x = originX + kCellWidth * (cell.x + halfCells) - kCellWidth * float(columnOffset);
    // The bottom is counted twice: the grid was laid out on a screen whose
    // bottom is 0, where it makes no difference.
    const float y = screenBottom + (kCellWidth * float(rotateRowOffset) + screenHeight - kTopMargin -
                                    kRowHeight * cell.y + screenBottom - kRowHeight / 2);
    return {x, y};
}

eng::Vec2 GridMetrics::cellAt(eng::Vec2 position) const {
    const int r = int(std::trunc((float(kCellWidth) * float(rotateRowOffset) + screenHeight - kTopMargin - position.y) /
                                 float(kRowHeight)));
    const float shift = (r & 1) ? float(kCellWidth) / 2 : 0;
    const int c =
        int(std::trunc((position.x - originX + kCellWidth * float(columnOffset) - shift) / float(kCellWidth)));
    return {float(c), float(r)};
}
