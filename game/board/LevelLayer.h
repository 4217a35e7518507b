#pragma once
// The layer a level is played on, as the grid manager, the cannon and the
// effects see it: the level's shared state, which they read and write
// directly, the grid queries, and the gameplay steps they set off. It sits
// here, below its users, so that none of them includes the gameplay layer.
// HelloWorld is the one class that derives from it and implements the steps.

#include <deque>
#include <memory>
#include <vector>

#include "engine/base/ref_counted.h"
#include "engine/input/input_events.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

class Bubble;
class FallingEffect;
class MyGameScene;
namespace eng {
class ProgressBar;
}

class LevelLayer : public eng::Layer {
public:
    // Tags of the bubble layer's scroll actions, by which the idle check and
    // the row eliminator find a running scroll.
    static constexpr int kScrollUpTag = 1;
    static constexpr int kScrollDownTag = 2;

    ~LevelLayer() override;

    // --- Grid queries (over gameScene's matrix) -----------------------------------------
    std::vector<Bubble*> neighbour_BubblesList(int row, int column);
    std::vector<eng::Vec2> neighbour_BubblesPositionList(int row, int column);
    bool check_IsvalidPosition(eng::Vec2 cell);
    eng::Vec2 correct_If_Invalid_Position(eng::Vec2 cell);

    // --- Gameplay steps the effects set off (HelloWorld implements them) -----------------
    virtual std::vector<Bubble*> findLinked_Bubble(Bubble* start, bool resetFirst, bool sameKindOnly) = 0;
    virtual void findAndProcessFloatingBubbles(float) = 0;
    virtual int remove_EmptyRows() = 0;
    virtual void updateProgressBar(float) = 0;
    // The bubbles an eliminated row hands on to pop; the level variant
    // decides (only the scrolling level queues them).
    virtual void eliminate_Row(std::vector<Bubble*>) {}
    // The colour codes in the cannon's magazine, loaded bubble first; empty
    // before the cannon is made.
    virtual std::vector<int> cannonMagazineColours() const = 0;

    int levelNumber = 0;
    int targetCount = 0;
    int score = 0;
    int starCount = 0;
    bool isLevelOver = false;
    // Kept by the layer: reaching the target takes it out of the dispatcher
    // while a scroll that re-enables it may still be running.
    eng::Ref<eng::TouchListener> touchListener;
    std::vector<Bubble*> shootingBubbles;
    float cannonAngle = 90;
    // The grid manager, made by the level variant's constructor.
    std::unique_ptr<MyGameScene> gameScene;
    eng::Vec2 shootDirection;
    std::deque<eng::Node*> removeBubbles_Queue;
    std::deque<Bubble*> matchedBubbles_Queue;
    std::deque<Bubble*> rowEliminator_Queue;
    eng::Sprite* topPanel = nullptr;
    eng::Sprite* progressBarBase = nullptr;
    eng::Sprite* scorePanel = nullptr;
    eng::Sprite* targetPanel = nullptr;
    eng::Label* movesLabel = nullptr;
    eng::ProgressBar* progressBar = nullptr;
    std::vector<FallingEffect*> fallingPieces;
    std::vector<FallingEffect*> bonusBubbles;

protected:
    explicit LevelLayer(int levelNumber);
};
