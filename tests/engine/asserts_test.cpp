// The dev and CI builds keep the engine's asserts: misuse stops the program
// where it happens instead of corrupting the tree later.
#include <gtest/gtest.h>

#include "engine/base/ref_counted.h"
#include "engine/scene/node.h"

TEST(AssertsDeathTest, GivingANodeASecondParentStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    {
        eng::Ref<eng::Node> first(eng::Node::create());
        eng::Ref<eng::Node> second(eng::Node::create());
        eng::Ref<eng::Node> child(eng::Node::create());
        first->addChild(child.get());
        EXPECT_DEATH(second->addChild(child.get()), "a node has one parent");
        first->removeAllChildren();
    }
    // Released references are let go at the end of a frame; this is one.
    eng::ReleaseQueue::drain();
}
