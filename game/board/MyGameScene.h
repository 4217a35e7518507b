#pragma once
// The grid manager of one gameplay layer: creates the level model, sets the
// grid metrics for the screen, draws the initial grid on its bubble layer,
// counts the colours on the board, makes new cannon bubbles and turns loose
// bubbles into falling bodies. The special-bubble rules that work on groups
// of cells (MyGameSceneRules.cpp) are methods here too.

#include <memory>
#include <vector>

#include "engine/scene/layer.h"
#include "game/board/Level.h"

class Bubble;
class LevelLayer;

class MyGameScene {
public:
    MyGameScene(LevelLayer* parent, int levelNumber, Level::GAMETYPE type);
    ~MyGameScene();

    void setGrid_Dimensions();
    static void set_Rowoffset();
    // The bubble layer turns and scales about the bubble in this cell.
    void setLayer_AnchorPoint(eng::Vec2 cell);
    void add_Images_For_Bubbles();
    // Distinct colours on the visible board, bottom up; the magazine's codes when there are none.
    std::vector<int> getBubbleTypeinMainbubbleMatrix();
    // A new unplaced bubble of a code drawn from the list (never empty).
    Bubble* createSimpleBubble(std::vector<int> codes);
    void convert_ToPhysicsBubbles(const std::vector<Bubble*>& bubbles);
    void convert_ToPhysicsBubbles(Bubble* bubble);

    // --- Special-bubble rules (MyGameSceneRules.cpp) -------------------------------
    std::vector<eng::Vec2> getGroupBubblesPos_CageBubble(Bubble* big);
    void editNeighboursofBigCageBubble();
    void processBubbleGear(Bubble* gear, std::vector<eng::Vec2>& ring, std::vector<eng::Vec2>& empties,
                           std::vector<eng::Vec2>& gears);
    void hiddenBubbleToSimpleBubble(Bubble* bubble);
    void hiddenBubbleToSimpleBubble(Bubble* bubble, int code);
    void spelled();

    std::unique_ptr<Level> level;
    eng::Layer* bubbleLayer = nullptr;
    int physicsBubbleCounter = 0;

private:
    // The census, or every colour when even the magazine is empty, so random
    // draws always have something to choose from.
    std::vector<int> colourChoices();
    void decorate(Bubble* b);
    void makeFalling(Bubble* b, const char* bodyName);

    LevelLayer* parent_;
};
