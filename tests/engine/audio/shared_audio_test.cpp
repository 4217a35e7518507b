/*
 * Checks the process-wide player behind eng::sharedAudio(): a RecordingAudio stands in until
 * setSharedAudio gives another, and a new one does after null is set.
 */
#include "engine/audio/shared_audio.h"

#include <gtest/gtest.h>

#include "engine/audio/recording_audio.h"
#include "engine/media/shared_files.h"
#include "tests/engine/audio/tone_wav.h"
#include "tests/support/scratch_folder.h"

namespace {

// A sound file in a scratch folder that is the resource root.
class SharedAudioTest : public ::testing::Test {
protected:
    void SetUp() override { eng::setSharedResourceRoot(sounds.string()); }
    // The shared player outlives a test, so it is cleared for the next one.
    void TearDown() override { eng::setSharedAudio(nullptr); }

    ScratchFolder sounds;
};

TEST_F(SharedAudioTest, IsARecordingUntilSetAndAfterBeingCleared) {
    sounds.write("pop.wav", toneWav(0.1));
    auto* first = dynamic_cast<eng::RecordingAudio*>(&eng::sharedAudio());
    ASSERT_NE(first, nullptr);

    auto replacement = std::make_unique<eng::RecordingAudio>();
    // Taken before the move, which leaves replacement empty.
    eng::RecordingAudio* set = replacement.get();
    eng::setSharedAudio(std::move(replacement));
    EXPECT_EQ(&eng::sharedAudio(), set);
    eng::sharedAudio().playEffect("pop.wav");
    EXPECT_EQ(set->events().size(), 1u);

    eng::setSharedAudio(nullptr);
    auto* fresh = dynamic_cast<eng::RecordingAudio*>(&eng::sharedAudio());
    ASSERT_NE(fresh, nullptr);
    // The play above went to the replaced player; an empty list shows that this is a new one.
    EXPECT_TRUE(fresh->events().empty());
}

}  // namespace
