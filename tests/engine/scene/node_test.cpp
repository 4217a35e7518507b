/*
 * Exercises scene nodes on the layer and scene that the StageTest fixture provides: sibling order
 * and lookup, removal in the middle of a frame, timers across removal, coordinate conversion, draw
 * order and bounds. Nodes come from create() and are handed to a parent; the one test that runs
 * frames while its node has no parent retains it first. Timer behaviour shows only as frames()
 * advances the clock, while the geometry and order tests read their results at once.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include "engine/scene/draw_order.h"
#include "tests/engine/stage_fixture.h"

using eng::Node;
using eng::Vec2;

using NodeTest = StageTest;

// Lower z comes first and equal z keeps arrival order: a and c both have 1, so they follow b (-1)
// and d (0) in the order they were added.
TEST_F(NodeTest, ChildrenSortByLocalZThenByArrival) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    layer->addChild(a, 1);
    layer->addChild(b, -1);
    layer->addChild(c, 1);
    layer->addChild(d, 0);
    EXPECT_EQ(layer->children(), (std::vector<Node*>{b, d, a, c}));
    // The value does not change, yet the call counts as a new arrival. A setter that returned
    // early on an equal value would leave a before c.
    a->setLocalZOrder(1);  // re-set: now after its equal
    EXPECT_EQ(layer->children(), (std::vector<Node*>{b, d, c, a}));
}

TEST_F(NodeTest, FindsChildrenByNameAndTag) {
    Node* n = Node::create();
    layer->addChild(n, 0, "movesLable");
    Node* t = Node::create();
    layer->addChild(t, 0, 24);
    EXPECT_EQ(layer->childByName("movesLable"), n);
    EXPECT_EQ(layer->childByTag(24), t);
    EXPECT_EQ(layer->childByName("none"), nullptr);
    layer->removeChildByName("movesLable");
    EXPECT_EQ(layer->childByName("movesLable"), nullptr);
}

TEST_F(NodeTest, RemovedNodeStaysUsableUntilTheFrameEnds) {
    Node* n = Node::create();
    layer->addChild(n);
    bool checked = false;
    // The removal runs inside a timer callback, so n loses its parent while the frame is still
    // being processed, and nothing here retains it. The lambda holds locals by reference, so it
    // has to fire before the test returns; checked proves that it did.
    layer->callAfter(
        [&](float) {
            n->removeFromParent();
            n->setPosition(5, 6);  // must not crash: destruction waits for the frame's end
            EXPECT_EQ(n->parent(), nullptr);
            EXPECT_FALSE(n->isRunning());
            layer->addChild(n);  // and may even be put back
            checked = true;
        },
        0, "remove");
    frames(2);
    EXPECT_TRUE(checked);
    EXPECT_EQ(n->parent(), layer);
    EXPECT_EQ(n->position(), Vec2(5, 6));
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsActionsAndTimers) {
    Node* n = Node::create();
    layer->addChild(n);
    // Keeps n alive through the frames it spends without a parent; the release() at the end
    // balances it.
    n->retain();
    int fired = 0;
    // Interval 0 fires once a frame: one frame gives 1, three frames off the stage add nothing,
    // two more after the return give 3.
    n->callEvery([&](float) { ++fired; }, 0, "tick");
    frames(1);
    n->removeFromParent(false);
    frames(3);
    EXPECT_EQ(fired, 1) << "paused while off the stage";
    layer->addChild(n);
    frames(2);
    EXPECT_EQ(fired, 3);
    n->removeFromParent(true);
    EXPECT_FALSE(n->hasTimer("tick"));
    n->release();
}

TEST_F(NodeTest, WorldRoundTripsHoldUnderRotationScaleAndAnchors) {
    Node* outer = Node::create();
    outer->setContentSize({200, 100});
    outer->setAnchor({0.5f, 0.5f});
    outer->setPosition(300, 400);
    outer->setRotation(33);
    outer->setScale(1.7f, 0.6f);
    Node* inner = Node::create();
    inner->setContentSize({56, 56});
    inner->setAnchor({0.25f, 0.75f});
    inner->setPosition(40, -20);
    inner->setRotation(-71);
    inner->setScale(0.8f);
    layer->addChild(outer);
    outer->addChild(inner);
    for (Vec2 p : {Vec2{0, 0}, Vec2{28, 28}, Vec2{-500, 1200}}) {
        // Uneven scale on a rotated parent shears the inner node, so the way back needs a true
        // matrix inverse, not just negated angles and reciprocal scales.
        Vec2 back = inner->toNodeSpace(inner->toWorldSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    // The anchor sits at the position: the anchor point maps to the position.
    Vec2 anchorInParent = outer->localTransform().apply({100, 50});
    EXPECT_NEAR(anchorInParent.x, 300, 1e-3);
    EXPECT_NEAR(anchorInParent.y, 400, 1e-3);
}

TEST_F(NodeTest, LayersTurnAboutTheirAnchorWithoutMovingTheirCorner) {
    eng::Layer* grid = eng::Layer::create();
    layer->addChild(grid);
    eng::Size win = grid->contentSize();
    Vec2 pivot{200, 300};
    // Anchors are fractions of the content size, so the pivot is divided by it. A plain node would
    // shift when its anchor changes; the layer's corner stays at the origin.
    grid->setAnchor({pivot.x / win.width, pivot.y / win.height});
    EXPECT_NEAR(grid->toWorldSpace({0, 0}).x, 0, 1e-3);
    grid->setRotation(90);
    Vec2 p = grid->toWorldSpace(pivot);
    EXPECT_NEAR(p.x, pivot.x, 1e-3);
    EXPECT_NEAR(p.y, pivot.y, 1e-3);
    // A quarter turn clockwise takes the point 10 right of the pivot, (210, 300), to 10 below it,
    // (200, 290).
    Vec2 right = grid->toWorldSpace(pivot + Vec2{10, 0});
    EXPECT_NEAR(right.x, pivot.x, 1e-3);
    EXPECT_NEAR(right.y, pivot.y - 10, 1e-3) << "clockwise";
}

TEST_F(NodeTest, GlobalZOrderMovesWholeSubtreesInDrawOrder) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* bChild = Node::create();
    Node* c = Node::create();
    layer->addChild(a);
    layer->addChild(b);
    b->addChild(bChild);
    layer->addChild(c);
    // Only b gets a global z, yet bChild follows it past c, although c was added later.
    b->setGlobalZOrder(6);
    auto order = eng::drawOrder(scene, false);
    EXPECT_EQ(order, (std::vector<Node*>{scene, layer, a, c, b, bChild}));
    c->setVisible(false);
    EXPECT_EQ(eng::drawOrder(scene, false).size(), 5u);
}

TEST_F(NodeTest, BoundingBoxIsInParentSpace) {
    Node* n = Node::create();
    n->setContentSize({56, 56});
    n->setAnchor({0.5f, 0.5f});
    n->setPosition(100, 100);
    n->setScale(2);
    // Scale 2 makes the 56 square 112 wide, and centred on 100 it spans 44 to 156.
    eng::Rect box = n->boundingBox();
    EXPECT_NEAR(box.minX(), 44, 1e-3);
    EXPECT_NEAR(box.maxY(), 156, 1e-3);
}
