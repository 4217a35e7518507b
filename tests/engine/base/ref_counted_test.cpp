/*
 * Follows a counted object from creation to destruction. Reaching a count of zero does not destroy
 * it; ReleaseQueue::drain() does, if nobody holds it by then.
 */
#include "engine/base/ref_counted.h"

#include <gtest/gtest.h>

namespace {

struct Probe : eng::RefCounted {
    // The flag is held by reference and written by the destructor, so it must outlive the probe.
    explicit Probe(bool& destroyed) : destroyed_(destroyed) {}
    ~Probe() override { destroyed_ = true; }
    bool& destroyed_;
};

}  // namespace

TEST(RefCounted, UnclaimedObjectLivesUntilTheQueueDrains) {
    bool destroyed = false;
    new Probe(destroyed);
    EXPECT_FALSE(destroyed);
    eng::ReleaseQueue::drain();
    EXPECT_TRUE(destroyed);
}

TEST(RefCounted, LastReleaseDefersDestructionToTheDrain) {
    bool destroyed = false;
    auto* p = new Probe(destroyed);
    p->retain();
    eng::ReleaseQueue::drain();
    EXPECT_FALSE(destroyed);
    p->release();
    EXPECT_FALSE(destroyed) << "still usable until the end of the frame";
    // Reading the count is valid only because the drain has not run; after it, p dangles.
    EXPECT_EQ(p->referenceCount(), 0);
    eng::ReleaseQueue::drain();
    EXPECT_TRUE(destroyed);
}

TEST(RefCounted, RetainedAgainBeforeTheDrainSurvives) {
    bool destroyed = false;
    eng::Ref<Probe> keep;
    {
        auto* p = new Probe(destroyed);
        p->retain();
        p->release();
        // The count had dropped to zero; keep raises it again, so the drain must go by the count
        // it finds.
        keep = p;
    }
    eng::ReleaseQueue::drain();
    EXPECT_FALSE(destroyed);
    keep = {};
    eng::ReleaseQueue::drain();
    EXPECT_TRUE(destroyed);
}
