// The special-bubble rules that act on groups of cells: covering by big
// bubbles, the gear walk, hidden and question bubbles turning into colours,
// and spelled bubbles changing colour.

#include <algorithm>

#include "engine/base/random.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/grid_neighbours.h"
#include "game/board/level_file.h"
#include "game/board/level_layer.h"
#include "game/platform/sound_player.h"

namespace {

bool contains(const std::vector<Cell>& cells, Cell cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// Changes the image only; kind and category are the caller's to set. Without an image for the
// code, the old one stays.
void showColour(Bubble* b, int code) {
    const std::string image = Bubble::frameName(code % kind::kPerCategory, category::Colour);
    if (!image.empty()) b->setSpriteFrame(image);
}

}  // namespace

// Cages and reapers get their neighbours already clipped to the grid, but the three cells of a
// base are not checked, so callers must test them with isInside.
std::vector<Cell> BoardGrid::coveredCells(Bubble* big) {
    if (big->kind == kind::BigCage || big->kind == kind::Reaper) {
        std::vector<Cell> cells;
        for (const std::optional<Cell>& q : grid::neighbourCells(*level, big->cell()))
            if (q) cells.push_back(*q);
        return cells;
    }
    if (big->kind != kind::Base) return {};
    // The side follows the row shift, so that all three cells touch the base. From row 3, column 5
    // they are (2,6), (3,6) and (4,6); from row 4, column 5 they are (3,4), (4,4) and (5,4).
    const int side = (big->row & 1) ? big->column + 1 : big->column - 1;
    return {{big->row - 1, side}, {big->row, side}, {big->row + 1, side}};
}

void BoardGrid::coverBigBubbleCells() {
    for (Cell cell : level->bigBubbleCells) {
        Bubble* big = level->at(cell);
        if (!big) continue;
        // The list also holds anchors, which cover nothing. A big bubble that an earlier one has
        // covered is a Placeholder by now and is skipped too.
        if (big->kind != kind::BigCage && big->kind != kind::Reaper && big->kind != kind::Base) continue;
        for (Cell q : coveredCells(big)) {
            if (!level->isInside(q)) continue;
            // A reference into the matrix, so a bubble created below lands in the grid itself.
            Bubble*& slot = level->at(q);
            if (!slot) {
                slot = Bubble::create();
                slot->setCell(q);
            }
            slot->category = category::Covered;
            slot->kind = kind::Placeholder;
        }
    }
}

void BoardGrid::collectGearRing(Bubble* gear, std::vector<Cell>& ring, std::vector<Cell>& empties,
                                std::vector<Cell>& gears) {
    // Set before the walk goes on, or two touching gears would call each other without end. The
    // flags are not cleared here, so they must be false before a new walk.
    gear->isRotationVisited = true;
    gears.push_back(gear->cell());
    for (const std::optional<Cell>& neighbour : grid::neighbourCells(*level, gear->cell())) {
        if (!neighbour) continue;
        const Cell q = *neighbour;
        Bubble* n = level->at(q);
        if (!n) {
            // An empty cell has no bubble to carry the visited flag, so the list of empties does
            // that job.
            if (contains(empties, q)) continue;
            ring.push_back(q);
            empties.push_back(q);
        } else if (n->isRotationVisited) {
            continue;
        } else if (n->kind == kind::Gear) {
            // The other gear's ring is inserted at this point, which makes the order of ring
            // depend on the direction order.
            collectGearRing(n, ring, empties, gears);
        } else {
            n->isRotationVisited = true;
            ring.push_back(q);
        }
    }
}

void BoardGrid::revealAsColour(Bubble* bubble) {
    parent_->sounds.play(Sound::HiddenBubble);
    bubble->category = category::Colour;
    // The bubble still has its old kind during the census; Hidden (11) or Question (23) is skipped
    // there and adds no colour.
    const std::vector<int> colours = colourChoices();
    bubble->kind = colours[size_t(eng::randomInt(0, int(colours.size()) - 1))];
    showColour(bubble, bubble->kind);
}

void BoardGrid::revealAsColour(Bubble* bubble, int code) {
    parent_->sounds.play(Sound::HiddenBubble);
    bubble->category = category::Colour;
    bubble->kind = code;
    showColour(bubble, code);
}

void BoardGrid::recolourSpelled() {
    const std::vector<int> colours = colourChoices();
    for (auto& row : level->bubbleMatrix)
        for (Bubble* b : row) {
            if (!b || b->category != category::Spelled) continue;
            const int c = colours[size_t(eng::randomInt(0, int(colours.size()) - 1))];
            showColour(b, c);
            // The category stays Spelled, so colour 3 is stored as 43 and the census reads it back
            // as 43 - 40 = 3.
            b->kind = kind::Spelled + c;
        }
}
