// Actions that happen at one moment: callbacks and removal.

#include "engine/action/actions.h"
#include "engine/scene/node.h"

namespace eng {
namespace {

class InstantAction : public Action {
public:
    InstantAction() : Action(0) {}
    void start(Node* target) override {
        Action::start(target);
        fired_ = false;
    }
    void update(float t) override {
        if (fired_ || t < 1) return;
        fired_ = true;
        fire();
    }

protected:
    virtual void fire() = 0;

private:
    bool fired_ = false;
};

class CallAction : public InstantAction {
public:
    explicit CallAction(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}

protected:
    void fire() override {
        // Keep the node alive through the callback even if it drops its last
        // reference there.
        Ref<Node> keep(target_);
        fn_(target_);
    }

private:
    std::function<void(Node*)> fn_;
};

class RemoveSelfAction : public InstantAction {
protected:
    void fire() override { target_->removeFromParent(true); }
};

}  // namespace

namespace actions {

Action* call(std::function<void()> fn) {
    return new CallAction([fn = std::move(fn)](Node*) { fn(); });
}
Action* callWithNode(std::function<void(Node*)> fn) { return new CallAction(std::move(fn)); }
Action* removeSelf() { return new RemoveSelfAction(); }

}  // namespace actions
}  // namespace eng
