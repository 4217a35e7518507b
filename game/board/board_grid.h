#pragma once
// The grid manager of one gameplay layer: creates the level model, sets the
// grid metrics for the screen, draws the initial grid on its bubble layer,
// counts the colours on the board, makes new cannon bubbles and turns loose
// bubbles into falling bodies. The special-bubble rules that work on groups
// of cells (board_grid_rules.cpp) are methods here too.

#include <memory>
#include <vector>

#include "engine/scene/layer.h"
#include "game/board/level.h"

class Bubble;
class LevelLayer;
struct LevelFile;

class BoardGrid {
public:
    BoardGrid(LevelLayer* parent, const LevelFile& file);
    ~BoardGrid();

    void fitToScreen();
    // Scrolls a grid taller than the screen so its lowest rows show.
    void scrollToLowestRows();
    // The bubble layer turns and scales about the bubble in this cell.
    void pivotAbout(Cell cell);
    void showBubbles();
    // Distinct colours on the visible board, bottom up; the magazine's codes when there are none.
    std::vector<int> coloursOnBoard();
    // A new unplaced bubble of a code drawn from the list (never empty).
    Bubble* newColourBubble(std::vector<int> codes);
    void dropAsBodies(const std::vector<Bubble*>& bubbles);
    void dropAsBodies(Bubble* bubble);

    // --- Special-bubble rules (board_grid_rules.cpp) -------------------------------
    std::vector<Cell> coveredCells(Bubble* big);
    void coverBigBubbleCells();
    void collectGearRing(Bubble* gear, std::vector<Cell>& ring, std::vector<Cell>& empties, std::vector<Cell>& gears);
    void revealAsColour(Bubble* bubble);
    void revealAsColour(Bubble* bubble, int code);
    void recolourSpelled();

    std::unique_ptr<Level> level;
    eng::Layer* bubbleLayer = nullptr;
    int fallingBodyCount = 0;

private:
    // The census, or every colour when even the magazine is empty, so random
    // draws always have something to choose from.
    std::vector<int> colourChoices();
    void makeFalling(Bubble* b, const char* bodyName);

    LevelLayer* parent_;
};
