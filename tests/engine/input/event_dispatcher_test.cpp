/*
 * Sends touches and back-key presses through the stage's runner and records which listeners hear
 * them, and in what order. Listeners append short marks to one string, and each test compares the
 * whole string, so an extra, missing or misplaced call fails. Touch listeners hang on nodes whose
 * z decides who is in front and is asked first.
 */
#include "engine/input/event_dispatcher.h"

#include <gtest/gtest.h>

#include "tests/engine/stage_fixture.h"

using eng::InputEvent;
using eng::InputRouter;
using eng::KeyCode;
using eng::Node;
using eng::Touch;
using eng::TouchListener;

class DispatchTest : public StageTest {
protected:
    // A node with a touch listener that logs its name for every call.
    Node* listenerNode(const std::string& name, int z, bool claims, bool swallows) {
        Node* n = Node::create();
        layer->addChild(n, z);
        TouchListener* l = TouchListener::create();
        l->swallowsTouches = swallows;
        // Captures by copy, because the callbacks run after this function has returned and its
        // parameters are gone.
        l->onBegan = [=, this](const Touch&, InputEvent&) {
            log += name + "b ";
            // The answer decides whether this listener also gets the moves and the end of the
            // touch.
            return claims;
        };
        l->onMoved = [=, this](const Touch&, InputEvent&) { log += name + "m "; };
        l->onEnded = [=, this](const Touch&, InputEvent&) { log += name + "e "; };
        eng::sharedInput().addTouchListener(l, n);
        return n;
    }
    void touch() {
        runner().touchDown({10, 10});
        runner().touchMove({12, 12});
        runner().touchUp({12, 12});
        // Runs a frame before the caller reads the log.
        frames(1);
    }

    std::string log;
};

TEST_F(DispatchTest, SwallowedTouchReachesNoListenerBehind) {
    listenerNode("back", 0, true, false);
    listenerNode("front", 1, true, true);
    touch();
    // The front listener claims and swallows, so the one behind is not even asked about the start.
    EXPECT_EQ(log, "frontb frontm fronte ");
}

TEST_F(DispatchTest, DeclinedOrUnswallowedTouchesGoOnBehind) {
    listenerNode("back", 0, true, false);
    listenerNode("mid", 1, true, false);
    listenerNode("front", 2, false, true);
    touch();
    // The front one swallows but declines, so its swallowing has no effect and it hears nothing
    // more. The middle one claims without swallowing, which lets the back one claim as well.
    EXPECT_EQ(log, "frontb midb backb midm backm mide backe ");
}

TEST_F(DispatchTest, RemovingEveryTouchListenerSilencesTouchesButNotKeys) {
    listenerNode("a", 0, true, true);
    Node* keyOwner = Node::create();
    layer->addChild(keyOwner);
    auto* keys = eng::KeyListener::create();
    keys->onKeyReleased = [&](KeyCode k, InputEvent&) { log += k == KeyCode::Back ? "back " : "other "; };
    eng::sharedInput().addKeyListener(keys, keyOwner);
    eng::sharedInput().removeAllTouchListeners();
    touch();
    runner().keyBack();
    frames(1);
    EXPECT_EQ(log, "back ");
}

TEST_F(DispatchTest, StoppedKeyEventGoesNoFurther) {
    for (const char* name : {"under", "over"}) {
        Node* n = Node::create();
        // Both nodes have the same z, so the one added later, "over", lies in front and gets the
        // key first.
        layer->addChild(n);
        auto* keys = eng::KeyListener::create();
        std::string tagName = name;
        keys->onKeyReleased = [this, tagName](KeyCode, InputEvent& e) {
            log += tagName + " ";
            if (tagName == "over") e.stopPropagation();
        };
        eng::sharedInput().addKeyListener(keys, n);
    }
    runner().keyBack();
    frames(1);
    EXPECT_EQ(log, "over ");
}

TEST_F(DispatchTest, DisabledAndOffStageListenersAreSkipped) {
    Node* n = listenerNode("a", 0, true, true);
    listenerNode("b", -1, true, true);
    // Leaving the parent gives up the parent's hold on the node; this reference keeps it alive
    // until it is added again.
    eng::Ref<Node> keep(n);
    n->removeFromParent(false);
    touch();
    // The listener in front is off the stage, so the touch falls to b although a would have
    // swallowed it.
    EXPECT_EQ(log, "bb bm be ");
    log.clear();
    layer->addChild(n, 0);
    eng::sharedInput().setEnabled(false);
    touch();
    EXPECT_EQ(log, "");
    eng::sharedInput().setEnabled(true);
    touch();
    // The listener of a came through the removal, and with its node back in front it swallows the
    // touch before b.
    EXPECT_EQ(log, "ab am ae ");
}
