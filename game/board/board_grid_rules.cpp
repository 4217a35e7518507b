// The special-bubble rules that act on groups of cells: covering by big
// bubbles, the gear walk, hidden and question bubbles turning into colours,
// and spelled bubbles changing colour.

#include <algorithm>

#include "engine/base/random.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/grid_neighbours.h"
#include "game/board/level_file.h"
#include "game/platform/sound_player.h"

namespace {

bool contains(const std::vector<eng::Vec2>& cells, eng::Vec2 cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

void showColour(Bubble* b, int code) {
    const std::string image = Bubble::frameName(code % kind::kPerCategory, category::Colour);
    if (!image.empty()) b->setSpriteFrame(image);
}

}  // namespace

std::vector<eng::Vec2> BoardGrid::coveredCells(Bubble* big) {
    if (big->kind == kind::BigCage || big->kind == kind::Reaper) return grid::neighbourCells(big->row, big->column);
    if (big->kind != kind::Base) return {};
    const int side = (big->row & 1) ? big->column + 1 : big->column - 1;
    return {{float(side), float(big->row - 1)}, {float(side), float(big->row)}, {float(side), float(big->row + 1)}};
}

void BoardGrid::coverBigBubbleCells() {
    for (eng::Vec2 cell : level->bigBubbleCells) {
        Bubble* big = level->bubbleMatrix[size_t(cell.y)][size_t(cell.x)];
        if (!big) continue;
        if (big->kind != kind::BigCage && big->kind != kind::Reaper && big->kind != kind::Base) continue;
        for (eng::Vec2 q : coveredCells(big)) {
            if (!grid::isInside(int(q.y), int(q.x))) continue;
            Bubble*& slot = level->bubbleMatrix[size_t(q.y)][size_t(q.x)];
            if (!slot) {
                slot = Bubble::create();
                slot->row = int(q.y);
                slot->column = int(q.x);
            }
            slot->category = category::Covered;
            slot->kind = kind::Placeholder;
        }
    }
}

void BoardGrid::collectGearRing(Bubble* gear, std::vector<eng::Vec2>& ring, std::vector<eng::Vec2>& empties,
                                std::vector<eng::Vec2>& gears) {
    gear->isRotationVisited = true;
    gears.push_back({float(gear->column), float(gear->row)});
    for (eng::Vec2 q : grid::neighbourCells(gear->row, gear->column)) {
        if (q.x < 0) continue;
        Bubble* n = level->bubbleMatrix[size_t(q.y)][size_t(q.x)];
        if (!n) {
            if (contains(empties, q)) continue;
            ring.push_back(q);
            empties.push_back(q);
        } else if (n->isRotationVisited) {
            continue;
        } else if (n->kind == kind::Gear) {
            collectGearRing(n, ring, empties, gears);
        } else {
            n->isRotationVisited = true;
            ring.push_back(q);
        }
    }
}

void BoardGrid::revealAsColour(Bubble* bubble) {
    soundPlayer.play(Sound::HiddenBubble);
    bubble->category = category::Colour;
    const std::vector<int> colours = colourChoices();
    bubble->kind = colours[size_t(eng::randomInt(0, int(colours.size()) - 1))];
    showColour(bubble, bubble->kind);
}

void BoardGrid::revealAsColour(Bubble* bubble, int code) {
    soundPlayer.play(Sound::HiddenBubble);
    bubble->category = category::Colour;
    bubble->kind = code;
    showColour(bubble, code);
}

void BoardGrid::spelled() {
    const std::vector<int> colours = colourChoices();
    for (auto& row : level->bubbleMatrix)
        for (Bubble* b : row) {
            if (!b || b->category != category::Spelled) continue;
            const int c = colours[size_t(eng::randomInt(0, int(colours.size()) - 1))];
            showColour(b, c);
            b->kind = kind::Spelled + c;
        }
}
