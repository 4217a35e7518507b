#include "game/board/grid_metrics.h"

#include <cmath>

eng::Vec2 GridMetrics::cellCentre(Cell cell) const {
    const float halfCells = (cell.row & 1) ? 1.0f : 0.5f;
    const float x = originX + kCellWidth * (float(cell.column) + halfCells) - kCellWidth * float(columnOffset);
    // The bottom is counted twice: the grid was laid out on a screen whose
    // bottom is 0, where it makes no difference.
    const float y = screenBottom + (kCellWidth * float(rotateRowOffset) + screenHeight - kTopMargin -
                                    kRowHeight * float(cell.row) + screenBottom - kRowHeight / 2);
    return {x, y};
}

Cell GridMetrics::cellAt(eng::Vec2 position) const {
    const int r = int(std::trunc((float(kCellWidth) * float(rotateRowOffset) + screenHeight - kTopMargin - position.y) /
                                 float(kRowHeight)));
    const float shift = (r & 1) ? float(kCellWidth) / 2 : 0;
    const int c =
        int(std::trunc((position.x - originX + kCellWidth * float(columnOffset) - shift) / float(kCellWidth)));
    return {r, c};
}
