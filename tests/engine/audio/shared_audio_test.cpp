/*
 * Checks that the shared player is a recording one by default, can be replaced, and becomes a new,
 * empty recording one when cleared.
 */
#include "engine/audio/shared_audio.h"

#include <gtest/gtest.h>

#include "engine/audio/recording_audio.h"
#include "tests/engine/audio/sound_folder.h"

namespace {

class SharedAudioTest : public SoundFolderTest {
protected:
    void TearDown() override {
        // The shared player outlives a test, so it is reset for the next one.
        eng::setSharedAudio(nullptr);
        SoundFolderTest::TearDown();
    }
};

TEST_F(SharedAudioTest, IsARecordingUntilSetAndAfterBeingCleared) {
    writeTone("pop.wav", 0.1);
    auto* first = dynamic_cast<eng::RecordingAudio*>(&eng::sharedAudio());
    ASSERT_NE(first, nullptr);

    auto replacement = std::make_unique<eng::RecordingAudio>();
    // Taken before the move empties replacement; it dangles once the shared player is cleared
    // below.
    eng::RecordingAudio* set = replacement.get();
    eng::setSharedAudio(std::move(replacement));
    EXPECT_EQ(&eng::sharedAudio(), set);
    eng::sharedAudio().playEffect("pop.wav");
    EXPECT_EQ(set->events().size(), 1u);

    eng::setSharedAudio(nullptr);
    auto* fresh = dynamic_cast<eng::RecordingAudio*>(&eng::sharedAudio());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->events().empty());
}

}  // namespace
