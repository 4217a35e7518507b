/*
 * Checks that a sound asked for by number reaches the shared audio, here a recorder, only if that
 * number has a sound and its switch is on.
 */
#include "game/screens/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/audio/recording_audio.h"
#include "engine/audio/shared_audio.h"
#include "tests/game/game_fixture.h"

using SoundManagerTest = GameTest;

TEST_F(SoundManagerTest, PlaysByNumberUnderItsSwitch) {
    writeFile("GameSounds/bubblepop2.ogg", "OggS");
    writeFile("GameSounds/starup.wav", "RIFF");
    auto& audio = dynamic_cast<eng::RecordingAudio&>(eng::sharedAudio());
    SoundManager sounds;
    sounds.PlaySound(9);
    sounds.PlaySound(9);
    sounds.PlaySound(0);
    sounds.PlaySound(17);
    EXPECT_EQ(sounds.takePlayedIds(), (std::vector<int>{9, 9})) << "two overlapping copies; 0 and 17 play nothing";
    // ASSERT ends the test on a wrong count, because events()[0] is read next.
    ASSERT_EQ(audio.events().size(), 2u);
    EXPECT_EQ(audio.events()[0].name, "GameSounds/bubblepop2.ogg");
    sounds.isSoundOn = false;
    sounds.PlaySound(2);
    // The first takePlayedIds() emptied the list, so only PlaySound(2) could have filled it.
    EXPECT_TRUE(sounds.takePlayedIds().empty());
    EXPECT_EQ(audio.events().size(), 2u);
    sounds.isMusicOn = false;
    EXPECT_FALSE(sounds.isBgMusicPlaying()) << "the switch, not the player";
}
