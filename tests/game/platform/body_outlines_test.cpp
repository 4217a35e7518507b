/*
 * Feeds JSON outlines to the shared parser and checks the physics bodies it builds for a node.
 * Outline coordinates are fractions of the node's width on both axes, and the resulting shape is
 * placed relative to the node's anchor. Mass and centre of gravity serve as evidence of the
 * geometry, since they change if a polygon is scaled, shifted or added wrongly. The parser keeps
 * its last good document between calls, so each test parses its own before asking for bodies.
 */
#include "game/platform/body_outlines.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "tests/game/game_fixture.h"

using BodyParserTest = GameTest;

namespace {
// The name portalbody appears twice with different polygon counts, one and then two, so the shape
// count tells which entry was used. The entry named empty has no polygons key at all.
const char* kOutline = R"({"rigidBodies":[
  {"name":"portalbody","origin":{"x":0,"y":0},"polygons":[[{"x":0,"y":0},{"x":1,"y":0},{"x":0.5,"y":0.5}]]},
  {"name":"portalbody","polygons":[[{"x":0,"y":0},{"x":0.1,"y":0},{"x":0,"y":0.1}],[{"x":0,"y":0},{"x":0.1,"y":0},{"x":0,"y":0.1}]]},
  {"name":"empty"}
]})";
}

TEST_F(BodyParserTest, BuildsBodiesScaledByTheNodesWidthAboutItsAnchor) {
    BodyOutlines* parser = BodyOutlines::shared();
    ASSERT_TRUE(parser->parse(kOutline, strlen(kOutline)));
    eng::Node* node = eng::Node::create();
    node->setContentSize({200, 100});
    node->setAnchor({0.5f, 0.5f});
    eng::PhysicsBody* body = parser->bodyFor(node, "portalbody", {0.6f, 0.8f, 5.0f});
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->shapeCount(), 1u) << "the first body of that name";
    // A triangle of base 200 (width) and height 100 (0.5 of the width): area 10000.
    EXPECT_NEAR(body->mass(), 0.6f * 10000, 1);
    EXPECT_NEAR(body->centreOfGravity().x, 0, 1e-3);
    // A triangle's centroid is the mean of its corners: (0 + 0 + 100) / 3 is about 33.3 up from
    // the bottom edge, less 50 for the centred anchor, giving about -16.7. Across, (0 + 200 + 100)
    // / 3 - 100 is 0.
    EXPECT_NEAR(body->centreOfGravity().y, -50 + 100.0f / 3, 1e-2);
    EXPECT_EQ(parser->bodyFor(node, "empty", {})->shapeCount(), 0u);
    EXPECT_EQ(parser->bodyFor(node, "missing", {}), nullptr);
    EXPECT_FALSE(parser->parse("{not json", 9));
    EXPECT_NE(parser->bodyFor(node, "portalbody", {}), nullptr) << "a failed parse keeps the document";
}

TEST_F(BodyParserTest, FlatOrOutOfRangeOutlinesAddNoShape) {
    const std::string triangle = R"([{"x":0,"y":0},{"x":1,"y":0},{"x":0.5,"y":0.5}])";
    // Each polygon here encloses no usable area. The values of 1e300 fit a double but exceed the
    // largest float, about 3.4e38.
    const struct {
        const char* what;
        std::string polygon;
    } cases[] = {
        {"one point three times", R"([{"x":0.2,"y":0.1},{"x":0.2,"y":0.1},{"x":0.2,"y":0.1}])"},
        {"points on one line", R"([{"x":0,"y":0},{"x":0.5,"y":0.25},{"x":1,"y":0.5},{"x":0,"y":0}])"},
        {"points beyond float range", R"([{"x":0,"y":0},{"x":1e300,"y":0},{"x":0,"y":1e300}])"},
    };
    eng::Node* node = eng::Node::create();
    node->setContentSize({200, 100});
    node->setAnchor({0.5f, 0.5f});
    for (const auto& c : cases) {
        // The bad polygon comes first, so the good triangle after it also shows that skipping one
        // polygon does not end the loop over the rest.
        const std::string outline = R"({"rigidBodies":[{"name":"b","polygons":[)" + c.polygon + "," + triangle + "]}]}";
        BodyOutlines* parser = BodyOutlines::shared();
        ASSERT_TRUE(parser->parse(outline.data(), outline.size())) << c.what;
        eng::PhysicsBody* body = parser->bodyFor(node, "b", {0.6f, 0.8f, 5.0f});
        ASSERT_NE(body, nullptr) << c.what;
        EXPECT_EQ(body->shapeCount(), 1u) << c.what << ": only the triangle";
        EXPECT_NEAR(body->mass(), 0.6f * 10000, 1) << c.what;
        EXPECT_NEAR(body->centreOfGravity().y, -50 + 100.0f / 3, 1e-2) << c.what;
    }
}

TEST_F(BodyParserTest, OutlinesNestedTooDeepForAStackStillParse) {
    // The wanted body precedes an unrelated key holding 300000 nested arrays. A parser that
    // recursed once per level could exhaust the call stack there.
    const std::string outline =
        R"({"rigidBodies":[{"name":"b","polygons":[[{"x":0,"y":0},{"x":1,"y":0},{"x":0.5,"y":0.5}]]}],)"
        R"("notes":)" +
        std::string(300000, '[') + std::string(300000, ']') + "}";
    BodyOutlines* parser = BodyOutlines::shared();
    ASSERT_TRUE(parser->parse(outline.data(), outline.size()));
    eng::Node* node = eng::Node::create();
    node->setContentSize({200, 100});
    EXPECT_EQ(parser->bodyFor(node, "b", {})->shapeCount(), 1u);
}
