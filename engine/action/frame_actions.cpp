// Frame animations on sprites.

#include <algorithm>
#include <cmath>

#include "engine/action/actions.h"
#include "engine/media/animation.h"
#include "engine/scene/sprite.h"

namespace eng {
namespace {

class PlayFramesAction : public Action {
public:
    PlayFramesAction(Animation* animation, bool backwards)
        : Action(animation ? animation->duration() : 0), animation_(animation), backwards_(backwards) {}

    void start(Node* target) override {
        Action::start(target);
        // On a node that is not a sprite this is null, and the action runs its time without
        // showing anything.
        sprite_ = dynamic_cast<Sprite*>(target);
        shown_ = -1;
    }

    void update(float t) override {
        if (!sprite_ || !animation_ || animation_->frames().empty()) return;
        const auto& frames = animation_->frames();
        const long n = long(frames.size());
        const long total = n * long(animation_->loops());
        // With 4 frames and 2 loops, t = 0.6 gives step 4, which is frame 0 of the second loop, or
        // frame 3 when backwards. At t = 1 the clamp turns 8 into 7, so the last frame stays up;
        // it also catches eased progress outside 0 to 1.
        long step = std::clamp(long(std::floor(double(t) * double(total))), 0L, total - 1);
        long index = step % n;
        if (backwards_) index = n - 1 - index;
        // Sets the sprite only when the frame changes.
        if (index == shown_) return;
        shown_ = index;
        sprite_->setSpriteFrame(frames[size_t(index)].get());
    }

    Action* reversed() const override { return new PlayFramesAction(animation_.get(), !backwards_); }

private:
    Ref<Animation> animation_;
    bool backwards_;
    Sprite* sprite_ = nullptr;
    long shown_ = -1;
};

}  // namespace

namespace actions {
Action* playFrames(Animation* animation) { return new PlayFramesAction(animation, false); }
}  // namespace actions

}  // namespace eng
