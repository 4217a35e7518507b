#pragma once
// A timed change of a node: the base that every action derives from.
//
// An action is started on a target, stepped by the frame time until it is
// done, then stopped. Progress runs from 0 to 1 over its duration (easing may
// carry it briefly past either end). Actions are reference counted; the
// runner and composite actions hold the ones they play.

#include "engine/base/ref_counted.h"

namespace eng {

class Node;

class Action : public RefCounted {
public:
    float duration() const { return duration_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    Node* target() const { return target_; }
    // True once the action has been started and has not been stopped.
    bool isPlaying() const { return playing_; }
    virtual bool isDone() const;

    // Driven by the action runner or by a composite action.
    virtual void start(Node* target);
    virtual void step(float seconds);
    virtual void update(float progress) = 0;
    virtual void stop();

    // A new action that plays this one backwards, or null when there is none.
    virtual Action* reversed() const { return nullptr; }

protected:
    explicit Action(float duration) : duration_(duration < 0 ? 0 : duration) {}

    Node* target_ = nullptr;

private:
    float duration_;
    double elapsed_ = 0;
    bool stepped_ = false;
    bool playing_ = false;
    int tag_ = -1;
};

}  // namespace eng
