// The special-bubble rules that act on groups of cells: covering by big
// bubbles, the gear walk, hidden and question bubbles turning into colours,
// and spelled bubbles changing colour.

#include <algorithm>

#include "engine/base/random.h"
#include "game/board/Bubble.h"
#include "game/board/GridNeighbours.h"
#include "game/board/LevelReadFromJson.h"
#include "game/board/MyGameScene.h"
#include "game/platform/SoundManager.h"

namespace {

bool contains(const std::vector<eng::Vec2>& cells, eng::Vec2 cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// Looks the picture up among the plain colours whatever the bubble's category is. When no image is
// found the bubble keeps the frame it had.
void showColour(Bubble* b, int code) {
    const std::string image = Bubble::get_Bubble_ImageName(code % kind::PerCategory, category::Colour);
    if (!image.empty()) b->setSpriteFrame(image);
}

}  // namespace

// A Base covers three cells on one side, which depends on the row's parity: at row 3, column 4
// they are in column 5, rows 2 to 4; at row 2, column 4 they are in column 3, rows 1 to 3. The
// cells may lie off the grid, so callers must check them.
std::vector<eng::Vec2> MyGameScene::getGroupBubblesPos_CageBubble(Bubble* big) {
    if (big->image_Id == kind::BigCage || big->image_Id == kind::Reaper)
        return grid::neighbourCells(big->row, big->column);
    if (big->image_Id != kind::Base) return {};
    const int side = (big->row & 1) ? big->column + 1 : big->column - 1;
    return {{float(side), float(big->row - 1)}, {float(side), float(big->row)}, {float(side), float(big->row + 1)}};
}

void MyGameScene::editNeighboursofBigCageBubble() {
    for (eng::Vec2 cell : level->bigBubblePositions) {
        Bubble* big = level->bubbleMatrix[size_t(cell.y)][size_t(cell.x)];
        if (!big) continue;
        // A big bubble that an earlier one in the list has covered is now a Placeholder, so it is
        // passed over here and covers nothing itself.
        if (big->image_Id != kind::BigCage && big->image_Id != kind::Reaper && big->image_Id != kind::Base) continue;
        for (eng::Vec2 q : getGroupBubblesPos_CageBubble(big)) {
            if (!grid::isInside(int(q.y), int(q.x))) continue;
            Bubble*& slot = level->bubbleMatrix[size_t(q.y)][size_t(q.x)];
            if (!slot) {
                slot = Bubble::create();
                slot->row = int(q.y);
                slot->column = int(q.x);
            }
            // A bubble already in the cell is kept as an object but loses its own code and
            // category.
            slot->category = category::Covered;
            slot->image_Id = kind::Placeholder;
        }
    }
}

// Walks recursively over touching gears, collecting them in gears and the cells around the whole
// group in ring. A cell bordering two gears enters ring once. The visited flags stay set
// afterwards, so they must be cleared before another walk.
void MyGameScene::processBubbleGear(Bubble* gear, std::vector<eng::Vec2>& ring, std::vector<eng::Vec2>& empties,
                                    std::vector<eng::Vec2>& gears) {
    gear->isRotationVisited = true;
    gears.push_back({float(gear->column), float(gear->row)});
    for (eng::Vec2 q : grid::neighbourCells(gear->row, gear->column)) {
        // Must precede the indexing: a negative column cast to size_t would be a huge index.
        if (q.x < 0) continue;
        Bubble* n = level->bubbleMatrix[size_t(q.y)][size_t(q.x)];
        if (!n) {
            // An empty cell has no bubble to carry the visited flag, so empties remembers it
            // instead.
            if (contains(empties, q)) continue;
            ring.push_back(q);
            empties.push_back(q);
        } else if (n->isRotationVisited) {
            continue;
        } else if (n->image_Id == kind::Gear) {
            processBubbleGear(n, ring, empties, gears);
        } else {
            n->isRotationVisited = true;
            ring.push_back(q);
        }
    }
}

void MyGameScene::hiddenBubbleToSimpleBubble(Bubble* bubble) {
    g_soundManager.PlaySound(sound::HiddenBubble);
    bubble->category = category::Colour;
    const std::vector<int> colours = colourChoices();
    bubble->image_Id = colours[size_t(eng::randomInt(0, int(colours.size()) - 1))];
    showColour(bubble, bubble->image_Id);
}

void MyGameScene::hiddenBubbleToSimpleBubble(Bubble* bubble, int code) {
    g_soundManager.PlaySound(sound::HiddenBubble);
    bubble->category = category::Colour;
    bubble->image_Id = code;
    showColour(bubble, code);
}

// The colours are taken once, before any bubble changes, so every spelled bubble draws from the
// same set. A draw may repeat the bubble's present colour.
void MyGameScene::spelled() {
    const std::vector<int> colours = colourChoices();
    for (auto& row : level->bubbleMatrix)
        for (Bubble* b : row) {
            if (!b || b->category != category::Spelled) continue;
            const int c = colours[size_t(eng::randomInt(0, int(colours.size()) - 1))];
            showColour(b, c);
            // The stored code keeps the Spelled base, while the picture above is chosen by the
            // plain colour c.
            b->image_Id = kind::Spelled + c;
        }
}
