#pragma once
// Where the level's grid sits on the screen: the size of a cell, how many
// rows the screen holds, and how far the grid is scrolled and shifted. Each
// level owns one, set when its grid is fitted to the screen.
//
// Odd rows sit half a cell to the right.

#include "engine/base/geometry.h"
#include "game/board/cell.h"

// A cell's width and a row's height on screen, in design units.
inline constexpr int kCellWidth = 57;
inline constexpr int kRowHeight = 50;
// Room above the grid's first row for the top panel.
inline constexpr int kTopMargin = 100;

struct GridMetrics {
    // Rows kept free between the grid and the cannon; the rotating level
    // gives one up each time its grid grows a row.
    int rowGap = 8;
    // Rows of the screen's height, and those the grid may fill.
    int screenRows = 0;
    int usableRows = 0;
    // Rows scrolled up out of sight above the top panel.
    int rowOffset = 0;
    // The rotating level's grid sits this many cell widths lower, and this
    // many columns further left (with one fewer column of play area on the right).
    int rotateRowOffset = 0;
    int columnOffset = 0;
    int rightColumnOffset = 0;
    // The left edge of column 0, and the visible screen's height and bottom.
    float originX = 0;
    float screenHeight = 0;
    float screenBottom = 0;

    // The centre of a cell on the bubble layer.
    eng::Vec2 cellCentre(Cell cell) const;
    // The cell holding a position of the bubble layer, which may lie outside
    // the grid; callers validate it.
    Cell cellAt(eng::Vec2 position) const;
};
