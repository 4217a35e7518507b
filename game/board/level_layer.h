#pragma once
// The layer a level is played on, as the grid manager, the cannon and the
// effects see it: the level's shared state, which they read and write
// directly, the grid queries, and the gameplay steps they set off. It sits
// here, below its users, so that none of them includes the gameplay layer.
// LevelScreen is the one class that derives from it and implements the steps.

#include <deque>
#include <memory>
#include <vector>

#include "engine/base/ref_counted.h"
#include "engine/input/input_events.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "game/board/grid_metrics.h"
#include "game/board/grid_neighbours.h"
#include "game/board/running_effects.h"
#include "game/platform/screen_frame.h"

class Bubble;
class FallingSprite;
class BoardGrid;
class CannonFeed;
class SoundPlayer;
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

    // --- Grid queries (over board's matrix) -----------------------------------------
    std::vector<Bubble*> neighbourBubbles(Cell cell) const;
    NeighbourCells neighbourCells(Cell cell) const;
    bool isInGrid(Cell cell) const;
    Cell stepBackIntoGrid(Cell cell) const;

    // --- Gameplay steps the effects set off (LevelScreen implements them) -----------------
    virtual std::vector<Bubble*> findConnected(Bubble* start, bool resetFirst, bool sameKindOnly) = 0;
    virtual void dropLooseBubbles() = 0;
    virtual int trimEmptyRows() = 0;
    virtual void updateProgressBar() = 0;
    // The bubbles an eliminated row hands on to pop; the level variant
    // decides (only the scrolling level queues them).
    virtual void popEliminatedRow(std::vector<Bubble*>) {}
    // The colour codes in the cannon's magazine, loaded bubble first; empty
    // before the cannon is made.
    virtual std::vector<int> cannonMagazineColours() const = 0;
    // What a bubble's kind does (game/kinds/) when the board is built, when
    // a bomb goes off beside it, and when lightning crosses its row (true:
    // it is handed on to the pop queue).
    virtual void dressBubble(Bubble& b) = 0;
    virtual void blastBubble(Bubble& b) = 0;
    virtual bool strikeBubble(Bubble& b) = 0;

    int levelNumber = 0;
    // The visible screen, with the level's own design rectangle.
    ScreenFrame frame;
    GridMetrics metrics;
    SoundPlayer& sounds;
    // Colours new cannon bubbles take in turn; null for random draws.
    CannonFeed* const cannonFeed;
    int targetCount = 0;
    int score = 0;
    int starCount = 0;
    bool isLevelOver = false;
    // Kept by the layer: reaching the target takes it out of the dispatcher
    // while a scroll that re-enables it may still be running.
    eng::Ref<eng::TouchListener> touchListener;
    std::vector<Bubble*> shotsInFlight;
    float cannonAngle = 90;
    // The grid manager, made by the level variant's constructor.
    std::unique_ptr<BoardGrid> board;
    eng::Vec2 shootDirection;
    std::deque<eng::Node*> removalQueue;
    std::deque<Bubble*> popQueue;
    std::deque<Bubble*> looseEliminators;
    eng::Sprite* topPanel = nullptr;
    eng::Sprite* progressBarBase = nullptr;
    eng::Sprite* scorePanel = nullptr;
    eng::Sprite* targetPanel = nullptr;
    eng::Label* movesLabel = nullptr;
    eng::ProgressBar* progressBar = nullptr;
    std::vector<FallingSprite*> fallingPieces;
    std::vector<FallingSprite*> bonusBubbles;
    // The effects still playing, which the end check and the tools' idle check wait for.
    RunningEffects runningEffects;
    // The darkening backdrop while it is up (game/effects/backdrop.h), and
    // its hold on the running effects.
    eng::Sprite* backdropSprite = nullptr;
    RunningEffects::Hold backdropHold;

protected:
    LevelLayer(int levelNumber, const ScreenFrame& screen, SoundPlayer& soundPlayer, CannonFeed* feed);
};
