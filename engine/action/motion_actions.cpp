// Moves, scales, rotations, fades, tints and waits.

#include "engine/action/actions.h"
#include "engine/scene/node.h"

namespace eng {
namespace {

// Relative move. Tracks where it last put the node so that changes made by
// others (another move running at the same time) are kept, not overwritten.
class MoveByAction : public Action {
public:
    MoveByAction(float seconds, Vec2 delta) : Action(seconds), delta_(delta) {}

    void start(Node* target) override {
        Action::start(target);
        startAt_ = last_ = target->position();
    }
    void update(float t) override {
        Vec2 now = target_->position();
        // Whatever moved the node since the last update shifts the starting point too. With a
        // delta of 10 from 0, the node is put at 5 halfway; if another move takes it to 8,
        // startAt_ becomes 3 and this move ends at 13.
        startAt_ += now - last_;
        last_ = startAt_ + delta_ * t;
        target_->setPosition(last_);
    }
    Action* reversed() const override { return new MoveByAction(duration(), -delta_); }

protected:
    Vec2 delta_;
    Vec2 startAt_, last_;
};

// A relative move whose delta is worked out at start, when the node's position is known. Other
// moves running meanwhile still add up, so they shift the place where it ends.
class MoveToAction : public MoveByAction {
public:
    MoveToAction(float seconds, Vec2 destination) : MoveByAction(seconds, {}), destination_(destination) {}
    void start(Node* target) override {
        MoveByAction::start(target);
        delta_ = destination_ - target->position();
    }
    // The way back depends on a position unknown until start, so the inherited reversal by -delta_
    // must not be used.
    Action* reversed() const override { return nullptr; }

private:
    Vec2 destination_;
};

class ScaleAction : public Action {
public:
    // Either a target scale or, when relative, a factor of the starting scale.
    ScaleAction(float seconds, float x, float y, bool relative) : Action(seconds), x_(x), y_(y), relative_(relative) {}

    void start(Node* target) override {
        Action::start(target);
        fromX_ = target->scaleX();
        fromY_ = target->scaleY();
        // Taken at each start, so a repeated relative scale compounds: a factor of 2 goes from 1
        // to 2, then to 4.
        toX_ = relative_ ? fromX_ * x_ : x_;
        toY_ = relative_ ? fromY_ * y_ : y_;
    }
    // Writes absolute values, so of two scales running at once the later write wins, unlike moves.
    void update(float t) override { target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t); }
    Action* reversed() const override {
        // A fixed target does not tell where the scale came from, and a factor of 0 has no
        // inverse.
        if (!relative_ || x_ == 0 || y_ == 0) return nullptr;
        return new ScaleAction(duration(), 1 / x_, 1 / y_, true);
    }

private:
    float x_, y_;
    bool relative_;
    float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
};

class RotateByAction : public Action {
public:
    RotateByAction(float seconds, float degrees) : Action(seconds), degrees_(degrees) {}
    void start(Node* target) override {
        Action::start(target);
        from_ = target->rotation();
    }
    // Measured from the angle at start, so changes made by others during the turn are overwritten.
    void update(float t) override { target_->setRotation(from_ + degrees_ * t); }
    Action* reversed() const override { return new RotateByAction(duration(), -degrees_); }

private:
    float degrees_;
    float from_ = 0;
};

class FadeToAction : public Action {
public:
    FadeToAction(float seconds, uint8_t to) : Action(seconds), to_(to) {}
    void start(Node* target) override {
        Action::start(target);
        from_ = target->opacity();
    }
    void update(float t) override {
        float v = from_ + (static_cast<float>(to_) - from_) * t;
        // An easing can carry the value outside 0 to 255, which uint8_t cannot hold.
        v = v < 0 ? 0 : (v > 255 ? 255 : v);
        // Adding a half rounds to the nearest value: halfway from 255 to 0 is 127.5, stored as
        // 128.
        target_->setOpacity(static_cast<uint8_t>(v + 0.5f));
    }
    // Fades to fully on or off reverse into each other.
    Action* reversed() const override {
        if (to_ == 255) return new FadeToAction(duration(), 0);
        if (to_ == 0) return new FadeToAction(duration(), 255);
        return nullptr;
    }

private:
    uint8_t to_;
    float from_ = 255;
};

// Blends each colour channel separately from the colour found at start. It has no reversal, so a
// composite that contains a tint cannot be reversed either.
class TintToAction : public Action {
public:
    TintToAction(float seconds, Color3 to) : Action(seconds), to_(to) {}
    void start(Node* target) override {
        Action::start(target);
        from_ = target->color();
    }
    void update(float t) override {
        auto mix = [t](uint8_t a, uint8_t b) {
            float v = a + (static_cast<float>(b) - a) * t;
            // Clamps before the half is added, so the largest value converted is 255.5, which is
            // cut to 255.
            return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v + 0.5f));
        };
        target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
    }

private:
    Color3 to_;
    Color3 from_;
};

// Leaves the node alone and only takes up time. It reverses into an equal wait, so that sequences
// with pauses can still be reversed.
class WaitAction : public Action {
public:
    explicit WaitAction(float seconds) : Action(seconds) {}
    void update(float) override {}
    Action* reversed() const override { return new WaitAction(duration()); }
};

}  // namespace

namespace actions {

Action* moveBy(float seconds, Vec2 delta) { return new MoveByAction(seconds, delta); }
Action* moveTo(float seconds, Vec2 destination) { return new MoveToAction(seconds, destination); }
Action* scaleBy(float seconds, float factor) { return new ScaleAction(seconds, factor, factor, true); }
Action* scaleTo(float seconds, float scale) { return new ScaleAction(seconds, scale, scale, false); }
Action* scaleTo(float seconds, float scaleX, float scaleY) { return new ScaleAction(seconds, scaleX, scaleY, false); }
Action* rotateBy(float seconds, float degrees) { return new RotateByAction(seconds, degrees); }
Action* fadeTo(float seconds, uint8_t opacity) { return new FadeToAction(seconds, opacity); }
// Starts from the opacity the node has at that moment; a node meant to appear from nothing must be
// set to 0 first.
Action* fadeIn(float seconds) { return new FadeToAction(seconds, 255); }
Action* fadeOut(float seconds) { return new FadeToAction(seconds, 0); }
Action* tintTo(float seconds, Color3 color) { return new TintToAction(seconds, color); }
Action* wait(float seconds) { return new WaitAction(seconds); }

}  // namespace actions
}  // namespace eng
