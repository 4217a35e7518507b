#pragma once
// A cell of the hexagonal grid as plain numbers: its row from the top and
// its column from the left. Odd rows sit half a cell to the right.

struct Cell {
    int row = 0;
    int column = 0;
    bool operator==(const Cell&) const = default;
};
