#pragma once
// One bubble: a cell of the level grid, a bubble waiting in the cannon, or a
// shot in flight, and the grid metrics. Its kind codes and categories are
// named in BubbleKind.h.

#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "game/board/bubble_kind.h"
#include "game/board/grid_metrics.h"
#include "game/board/running_effects.h"

class Bubble : public eng::Sprite {
public:
    static Bubble* create();
    ~Bubble() override;
    void onExit() override;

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
    // Dropped out of the grid as a falling body.
    bool isFalling = false;
    // Shots an absorber has swallowed.
    int swallowedShots = 0;
    // Held while the bubble bursts in the grid; leaving the stage releases it.
    RunningEffects::Hold burstHold;

    // Sets row, column, kind and (for quotients 0..5) the category; no image.
    void setCellAndKind(int row, int column, int kindCode);
    void setKind(int kindCode);
    void setCell(Cell cell);
    Cell cell() const { return {row, column}; }
    // Places the bubble at the centre of its own cell on the bubble layer.
    void moveToCell(const GridMetrics& metrics);
    // Frozen or spelled bubble back to its plain colour, without children.
    void thawToColour();
    // The lazy look: the "zombie" animation forever, forwards or backwards at random.
    void playLazyLook();
    void showCrackedWood();

    // Sprite-frame name of (code modulo 10, category); empty for kinds without an image.
    static std::string frameName(int kindCode, int category);

protected:
    Bubble() = default;
};
