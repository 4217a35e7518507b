// Sequences, parallel groups and repeats.

#include <cmath>
#include <limits>

#include "engine/action/actions.h"

namespace eng {
namespace {

// Measured in seconds by the sequence, the group and the endless repeat, but in rounds by
// RepeatAction. It lets a time that rounding left just short of a boundary count as having reached
// it.
constexpr double kSlack = 1e-7;

// Reversing a composite reverses every part; one irreversible part makes the
// whole irreversible.
bool reverseAll(const std::vector<Ref<Action>>& parts, std::vector<Action*>& out) {
    for (const Ref<Action>& p : parts) {
        Action* r = p->reversed();
        if (!r) return false;  // the parts made so far go with the frame
        out.push_back(r);
    }
    return true;
}

// Plays its steps one at a time by mapping overall progress to seconds and walking current_
// forward. current_ goes back only in start(), so a later, smaller progress does not reopen
// finished steps.
class SequenceAction : public Action {
public:
    explicit SequenceAction(const std::vector<Action*>& steps) : Action(totalOf(steps)) {
        double at = 0;
        for (Action* s : steps) {
            steps_.emplace_back(s);
            // Steps of 0.2, 0.1 and 0 seconds get the starts 0, 0.2 and 0.3.
            starts_.push_back(at);
            at += s->duration();
        }
    }

    void start(Node* target) override {
        Action::start(target);
        current_ = 0;
        currentStarted_ = false;
    }

    void update(float t) override {
        // Infinity at the end makes every remaining step finish, whatever rounding separates the
        // float total from the double starts.
        const double now = t >= 1 ? std::numeric_limits<double>::infinity() : double(t) * duration();
        // One update may cross several steps. With steps of 0.2 and 0.1 seconds, progress 0.9 is
        // 0.27 s: the first step gets its final update and stop, then the second starts and is
        // updated at 0.7.
        while (current_ < steps_.size()) {
            Action* s = steps_[current_].get();
            if (!currentStarted_) {
                s->start(target_);
                currentStarted_ = true;
            }
            const double end = starts_[current_] + s->duration();
            if (now + kSlack < end) {
                s->update(static_cast<float>((now - starts_[current_]) / s->duration()));
                return;
            }
            s->update(1);
            if (!isPlaying()) return;  // a step's callback stopped this sequence
            s->stop();
            ++current_;
            currentStarted_ = false;
        }
    }

    void stop() override {
        // Between steps, or after the last one, nothing is running and there is no step to stop.
        if (currentStarted_ && current_ < steps_.size()) steps_[current_]->stop();
        currentStarted_ = false;
        Action::stop();
    }

    Action* reversed() const override {
        std::vector<Action*> r;
        if (!reverseAll(steps_, r)) return nullptr;
        // The order flips as well as each step: A then B becomes reversed B, then reversed A.
        return new SequenceAction(std::vector<Action*>(r.rbegin(), r.rend()));
    }

private:
    static float totalOf(const std::vector<Action*>& steps) {
        float sum = 0;
        for (Action* s : steps) sum += s->duration();
        return sum;
    }

    std::vector<Ref<Action>> steps_;
    std::vector<double> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Starts all parts together and gives each its own progress from the shared time. With parts of
// 0.2 and 0.5 seconds, progress 0.6 is 0.3 s: the first finishes and the second is updated at 0.6.
class TogetherAction : public Action {
public:
    explicit TogetherAction(const std::vector<Action*>& parts) : Action(longestOf(parts)) {
        for (Action* p : parts) parts_.emplace_back(p);
        finished_.assign(parts_.size(), false);
    }

    void start(Node* target) override {
        Action::start(target);
        // Cleared on each start so that a group played again, as inside a repeat, runs all its
        // parts.
        finished_.assign(parts_.size(), false);
        for (Ref<Action>& p : parts_) p->start(target);
    }

    void update(float t) override {
        const double now = t >= 1 ? std::numeric_limits<double>::infinity() : double(t) * duration();
        for (size_t i = 0; i < parts_.size(); ++i) {
            if (finished_[i]) continue;
            Action* p = parts_[i].get();
            if (now + kSlack >= p->duration()) {
                p->update(1);
                // A callback in the part may have stopped the group, whose stop() has then stopped
                // this part too; going on would stop it twice and update the rest.
                if (!isPlaying()) return;
                p->stop();
                finished_[i] = true;
            } else {
                p->update(static_cast<float>(now / p->duration()));
                if (!isPlaying()) return;
            }
        }
    }

    void stop() override {
        // Finished parts were already stopped by update().
        for (size_t i = 0; i < parts_.size(); ++i)
            if (!finished_[i] && parts_[i]->isPlaying()) parts_[i]->stop();
        Action::stop();
    }

    Action* reversed() const override {
        std::vector<Action*> r;
        if (!reverseAll(parts_, r)) return nullptr;
        return new TogetherAction(r);
    }

private:
    static float longestOf(const std::vector<Action*>& parts) {
        float longest = 0;
        for (Action* p : parts) longest = std::max(longest, p->duration());
        return longest;
    }

    std::vector<Ref<Action>> parts_;
    std::vector<bool> finished_;
};

// Plays one inner action several times over, restarting the same object for each round. With zero
// times the inner action is never started.
class RepeatAction : public Action {
public:
    RepeatAction(Action* inner, unsigned times)
        : Action(inner->duration() * float(times)), inner_(inner), times_(times) {}

    void start(Node* target) override {
        Action::start(target);
        done_ = 0;
        if (times_ > 0) inner_->start(target);
    }

    void update(float t) override {
        // Counted in rounds rather than seconds, so an inner action of zero length needs no
        // division. Three times at progress 0.5 gives 1.5: one round ends and the next is updated
        // at 0.5.
        const double total = t >= 1 ? times_ : double(t) * times_;
        while (done_ < times_ && total + kSlack >= done_ + 1) {
            inner_->update(1);
            if (!isPlaying()) return;
            inner_->stop();
            // The inner action is restarted only while rounds remain, so after the last one it
            // stays stopped.
            if (++done_ < times_) inner_->start(target_);
        }
        if (done_ < times_) inner_->update(static_cast<float>(total - done_));
    }

    void stop() override {
        if (done_ < times_ && inner_->isPlaying()) inner_->stop();
        Action::stop();
    }

    Action* reversed() const override {
        Action* r = inner_->reversed();
        return r ? new RepeatAction(r, times_) : nullptr;
    }

private:
    Ref<Action> inner_;
    unsigned times_;
    unsigned done_ = 0;
};

// Reports a duration of 0 yet is never done, so it runs until something stops it.
class ForeverAction : public Action {
public:
    explicit ForeverAction(Action* inner) : Action(0), inner_(inner) {}

    bool isDone() const override { return false; }

    void start(Node* target) override {
        Action::start(target);
        intoRound_ = 0;
        inner_->start(target);
    }

    // Carries the time left over from a finished round into the next, so a
    // round shorter than a frame still plays once per elapsed round.
    void step(float seconds) override {
        const double round = inner_->duration();
        // Taking a zero length off the elapsed time would never end the loop below, so such an
        // action plays once per step instead.
        if (round <= 0) {
            inner_->update(1);
            if (!isPlaying()) return;
            restart();
            return;
        }
        intoRound_ += seconds;
        while (intoRound_ + kSlack >= round) {
            inner_->update(1);
            // Leaves before restart(), which would set the inner action going again after this one
            // was stopped.
            if (!isPlaying()) return;
            // The slack can end a round slightly early, and the clamp keeps the remainder from
            // going negative. A 0.25 s frame over 0.1 s rounds ends two and leaves 0.05, so the
            // third is updated at 0.5.
            intoRound_ = std::max(0.0, intoRound_ - round);
            restart();
        }
        inner_->update(static_cast<float>(intoRound_ / round));
    }

    // The work is in step(), because progress over a zero duration says nothing about elapsed
    // time. The composites above drive their parts through update(), which does not advance this
    // action.
    void update(float) override {}

    void stop() override {
        if (inner_->isPlaying()) inner_->stop();
        Action::stop();
    }

    Action* reversed() const override {
        Action* r = inner_->reversed();
        return r ? new ForeverAction(r) : nullptr;
    }

private:
    void restart() {
        inner_->stop();
        inner_->start(target_);
    }

    Ref<Action> inner_;
    double intoRound_ = 0;
};

}  // namespace

namespace actions {

Action* sequence(std::initializer_list<Action*> steps) { return new SequenceAction(std::vector<Action*>(steps)); }
// An empty list gives a zero-length action that is done after its first step.
Action* sequence(const std::vector<Action*>& steps) { return new SequenceAction(steps); }
Action* together(std::initializer_list<Action*> parts) { return new TogetherAction(std::vector<Action*>(parts)); }
Action* repeat(Action* action, unsigned times) { return new RepeatAction(action, times); }
Action* forever(Action* action) { return new ForeverAction(action); }

}  // namespace actions
}  // namespace eng
