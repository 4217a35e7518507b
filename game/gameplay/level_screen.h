#pragma once
// The gameplay layer: the screen a level is played on. The level's shared
// state that the variants, the cannon and the effects read and write is
// declared in its base, LevelLayer (game/board/), so that they reach it
// without including this header.
// Never used on its own: ScrollLevel and RotateLevel derive from it.
//
// Sections of level_screen.cpp and its companions:
//   level_screen.cpp            creation (walls, portals, cannon, HUD), frame update, stars
//   level_screen_grid.cpp       slot choice, snapping a shot into the grid
//   level_screen_shot.cpp       touches and keys, aiming, grid contact, physics contacts
//   level_screen_matching.cpp   groups, the pop timer, floating bubbles, bottom rows
//   level_screen_landing.cpp    a landed shot's group and its special neighbours
//   level_screen_turn_end.cpp   the end check, bonus throws, recolouring the cannon

#include <functional>
#include <optional>
#include <vector>

#include "engine/base/ref_counted.h"
#include "engine/input/input_events.h"
#include "engine/physics/contact.h"
#include "engine/stage/tree_freeze.h"
#include "game/board/level_layer.h"
#include "game/cannon/aim_line.h"
#include "game/gameplay/level_setup.h"
#include "game/platform/screen_id.h"

class Bubble;
class BubbleCannon;

class LevelScreen : public LevelLayer, public IdentifiedScreen {
public:
    const char* screenId() const override { return "level"; }
    // Which way the grid moves: up shows lower rows.
    enum class Scroll { Up = 1, Down = -1 };

    explicit LevelScreen(const LevelSetup& setup);
    ~LevelScreen() override;

    // The creation routine: false only when the layer itself cannot be made.
    virtual bool init();
    void onEnter() override;
    void update(float seconds) override;
    virtual bool onTouchBegan(const eng::Touch& touch, eng::InputEvent& event);
    virtual void onTouchMoved(const eng::Touch& touch, eng::InputEvent& event);
    virtual void onTouchEnded(const eng::Touch& touch, eng::InputEvent& event);
    void onTouchCancelled(const eng::Touch& touch, eng::InputEvent& event);
    // A mouse with no button held aims where it points above the touch line,
    // so that a click fires along the line shown; moved below it, or gone,
    // or resting there after a click, it hides the line.
    bool onHover(const eng::Vec2* point);
    virtual void onKeyPressed(eng::KeyCode key, eng::InputEvent& event);
    virtual void onKeyReleased(eng::KeyCode key, eng::InputEvent& event);

    // A paused level stands still: nothing on it moves, counts down or takes
    // a touch or a key, and its physics does not step; what runs over it
    // (the pause menu) is not part of it.
    void setPaused(bool paused);
    bool isPaused() const { return freeze_.isFrozen(); }
    // Opens the pause menu unless it is open already (the pause button, the
    // pause key and the back key).
    void openPauseMenu();
    // Leaves for the screen the level was started from (the pause menu's
    // leave, once confirmed).
    void leave();
    // Starts the same level afresh (the pause menu's restart).
    void restart();

    void updateProgressBar() override;
    std::vector<int> cannonMagazineColours() const override;
    void dressBubble(Bubble& b) override;
    void blastBubble(Bubble& b) override;
    bool strikeBubble(Bubble& b) override;

    // --- Grid (level_screen_grid.cpp) ------------------------------------------------
    std::optional<Cell> nearestFreeCell(Cell hit, bool isLeft, bool isAbove);
    // Places the shot; false when no free cell could take it and it was let fall.
    bool snapIntoGrid(Cell hitCell, Bubble* shot);
    void clearVisitedMarks();
    int releaseScrolledRows(int emptyRows);

    // --- Shot (level_screen_shot.cpp) --------------------------------------------------
    float degreesTowards(eng::Vec2 from, eng::Vec2 to);
    // The cell (column, row) of the grid bubble the shot touches, or (-1, -1).
    std::optional<Cell> touchedCell(Bubble* shot);
    bool onContactBegin(const eng::BodyContact& contact);
    // No shot in flight or popping, the cannon idle, target not reached, moves left.
    bool canFire() const;
    // Keys aim at a steady rate while held, between the play area's sides on
    // the touch line, and fire as a touch release at that angle would.
    static constexpr float kKeyTurnDegreesPerSecond = 90;
    float keyAimAngle() const;
    float lowestAimAngle();
    float highestAimAngle();
    void turnAimByKeys(float seconds);
    void fireByKey();
    void swapByKey();

    // --- Matching (level_screen_matching.cpp) ----------------------------------------------
    std::vector<Bubble*> findConnected(Bubble* start, bool resetFirst, bool sameKindOnly) override;
    void nudgeNeighbours(Bubble* placed);
    std::vector<Bubble*> findLooseBubbles(const std::vector<Cell>& anchors);
    void dropLooseBubbles() override;
    bool isLastRowEmpty();
    int trimEmptyRows() override;
    void scrollRows(int rows, Scroll direction, float secondsPerRow);

    // --- Turn end (level_screen_turn_end.cpp) -------------------------------------------------
    void checkLevelEnd();
    void recolourMagazine();
    // The out-of-moves panel is up: the level is lost, and touches and keys
    // no longer aim or fire.
    bool isOutOfMoves() const { return outOfMoves_; }
    // The target is met: the moves left fly as bonus bubbles and the level
    // ends won by itself.
    bool isWon() const { return won_; }

    AimLine aimLine;
    eng::Ref<BubbleCannon> cannon;

protected:
    // --- Landing (level_screen_landing.cpp) --------------------------------------------
    // Queues the shot's group at the front of the pop queue (the members
    // whose kind pops with a match); returns the whole group.
    std::vector<Bubble*> queueMatchingGroup(Bubble* shot);
    // A landed shot that did not pop acts on the bubbles beside it.
    void touchNeighbours(Bubble* shot);

    // Pops one queued bubble; the pop timer runs it every 0.03 s.
    void popNextMatchedBubble();
    // Fires the loose row eliminators one by one, every 0.09 s. Both variants
    // run it: the turn cannot end while one is waiting.
    void scheduleLooseRowEliminators();
    // Moves the wood pieces; the piece timer runs it every 0.01 s.
    void moveFallingPieces();
    // Hands the level to the result page.
    void showResult(bool won);
    void showOutOfMoves();
    void throwBonusBubble();
    // Lets a shot that found no free cell fall out of play.
    void dropShot(Bubble* shot);

private:
    LevelExits exits_;
    bool contactListenerAdded_ = false;
    bool outOfMoves_ = false;
    bool won_ = false;
    // Keys held to turn the aim (two keys, or a key and a pad, may hold one way).
    int aimLeftHeld_ = 0;
    int aimRightHeld_ = 0;
    bool touchHeld_ = false;
    // Where a pointer with no button held was at its last look (empty: gone).
    std::optional<eng::Vec2> hoverAt_;
    bool touchEndedSinceHover_ = false;
    eng::TreeFreeze freeze_;

    void buildWalls();
    void buildPortals();
    void buildHud();
    void buildPauseButton();
};
