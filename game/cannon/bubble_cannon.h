#pragma once
// The cannon: a stand, a barrel that turns toward the finger and a glass ring
// holding the loaded bubble, and the magazine (loaded bubble at the front,
// the next one waiting beside the cannon at the back).

#include <deque>
#include <string>

#include "engine/base/ref_counted.h"
#include "engine/input/input_events.h"
#include "engine/scene/sprite.h"

class Bubble;
class LevelLayer;

class BubbleCannon : public eng::RefCounted {
public:
    // Unowned until someone keeps it: the gameplay layer holds it for the scene's life.
    static BubbleCannon* create(const std::string& barrelFrame, const std::string& standFrame);
    ~BubbleCannon() override;

    bool assemble(const std::string& barrelFrame, const std::string& standFrame);
    void placeOn(eng::Vec2 position, LevelLayer* layer);
    eng::Vec2 position() const;
    // Clockwise degrees; 0 points straight up.
    void setRotation(float degrees);
    float rotation() const { return barrel->rotation(); }
    void fillMagazine(LevelLayer* layer);
    void fireAndReload(LevelLayer* layer);
    // Swaps when the touch is on or near the waiting bubble, or on the glass.
    bool swapIfTouched(LevelLayer* layer, const eng::Touch& touch);
    // Sends the loaded bubble back and brings the waiting one in; false with
    // only one bubble left.
    bool swapLoadedAndNext(LevelLayer* layer);

    bool isBusy = false;
    eng::Sprite* barrel = nullptr;
    eng::Sprite* stand = nullptr;
    eng::Sprite* glass = nullptr;
    std::deque<Bubble*> magazine;
    int nextBubbleX = 200;
    int nextBubbleY = 250;

private:
    BubbleCannon() = default;
    eng::Vec2 nextBubbleSpot(const LevelLayer* layer) const;
    // A new magazine bubble: from the command line's feed, else drawn from the colours.
    Bubble* newMagazineBubble(LevelLayer* layer, const std::vector<int>& colours);
    void moveIntoGlass(Bubble* b);
};
