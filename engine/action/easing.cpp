// Easing curves and the action that applies one to another action.

#include "engine/action/actions.h"

namespace eng {
namespace {

// Makes the back curves swing about a tenth of the way past the end.
constexpr float kBackOvershoot = 1.70158f;

// The curve g with g(t) = 1 - f(1 - t). QuadIn gives 0.0625 at 0.25 and QuadOut gives 0.9375 at
// 0.75; BackInOut is its own mirror.
Easing mirrored(Easing e) {
    switch (e) {
        case Easing::QuadIn: return Easing::QuadOut;
        case Easing::QuadOut: return Easing::QuadIn;
        case Easing::BackIn: return Easing::BackOut;
        case Easing::BackOut: return Easing::BackIn;
        case Easing::BackInOut: return Easing::BackInOut;
    }
    return e;
}

class EaseAction : public Action {
public:
    EaseAction(Action* inner, Easing easing) : Action(inner->duration()), inner_(inner), easing_(easing) {}

    void start(Node* target) override {
        Action::start(target);
        inner_->start(target);
    }
    // The inner action gets progress only from here and must accept values below 0 or above 1.
    void update(float t) override { inner_->update(applyEasing(easing_, t)); }
    void stop() override {
        if (inner_->isPlaying()) inner_->stop();
        Action::stop();
    }
    // Plays the same path backwards in time: the mirrored curve on the
    // reversed action.
    Action* reversed() const override {
        Action* r = inner_->reversed();
        return r ? new EaseAction(r, mirrored(easing_)) : nullptr;
    }

private:
    Ref<Action> inner_;
    Easing easing_;
};

}  // namespace

float applyEasing(Easing easing, float t) {
    switch (easing) {
        case Easing::QuadIn: return t * t;
        case Easing::QuadOut: return t * (2 - t);
        case Easing::BackIn: {
            const float s = kBackOvershoot;
            // Dips to about -0.1 near t = 0.42 before it rises to 1.
            return t * t * ((s + 1) * t - s);
        }
        case Easing::BackOut: {
            const float s = kBackOvershoot;
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Easing::BackInOut: {
            // Each half of the curve is drawn at half height, so the larger factor keeps its swing
            // near a tenth: t = 0.25 gives about -0.1.
            const float s = kBackOvershoot * 1.525f;
            float u = t * 2;
            if (u < 1) return u * u * ((s + 1) * u - s) / 2;
            u -= 2;
            return u * u * ((s + 1) * u + s) / 2 + 1;
        }
    }
    return t;
}

namespace actions {
// The action must not be null, as its duration is read at once.
Action* ease(Action* action, Easing easing) { return new EaseAction(action, easing); }
}  // namespace actions

}  // namespace eng
