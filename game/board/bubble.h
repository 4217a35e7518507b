#pragma once
// One bubble: a cell of the level grid, a bubble waiting in the cannon, or a
// shot in flight, and the grid metrics. Its kind codes and categories are
// named in BubbleKind.h.

#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "game/board/bubble_kind.h"

class Bubble : public eng::Sprite {
public:
    static Bubble* create();
    ~Bubble() override;

    int row = 0;
    int column = 0;
    int kind = 0;
    bool isVisited = false;
    bool isPopped = false;
    bool isTriggered = false;
    bool isRotationVisited = false;
    bool isReaperRing = false;
    int category = 0;
    int speed = 1500;

    // Sets row, column, kind and (for quotients 0..5) the category; no image.
    void setCellAndKind(int row, int column, int imageId);
    void setKind(int imageId);
    // Row and column from a cell point (x = column, y = row).
    void setCell(eng::Vec2 cell);
    // Places the bubble at the centre of its own cell on the bubble layer.
    void moveToCell();
    // Frozen or spelled bubble back to its plain colour, without children.
    void thawToColour();
    // The lazy look: the "zombie" animation forever, forwards or backwards at random.
    void playLazyLook();
    void showCrackedWood();

    // Centre of a cell (x = column, y = row) on the bubble layer.
    static eng::Vec2 cellCentre(eng::Vec2 cell);
    // The cell (column, row) holding a position of the bubble layer; callers validate it.
    static eng::Vec2 cellAt(eng::Vec2 position);
    // Sprite-frame name of (code modulo 10, category); empty for kinds without an image.
    static std::string frameName(int imageId, int category);
    static void resetGridMetrics();

    static int rowGap;
    static int screenRows;
    static int usableRows;
    static int rowOffset;
    static int rotateRowOffset;
    static int columnOffset;
    static int rightColumnOffset;
    static float originX;

protected:
    Bubble() = default;
};
