/*
 * Checks the path from a sound's number to the effect the audio player receives. The sound player
 * keeps its own list of what it played, which takePlayed() hands over and empties, while the
 * recording audio behind it logs file names. Comparing the two shows whether a sound was stopped
 * early or reached the audio.
 */
#include "game/platform/sound_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/recording_audio.h"
#include "engine/audio/shared_audio.h"
#include "tests/game/game_fixture.h"
#include "tests/support/captured_warnings.h"

using SoundPlayerTest = GameTest;

TEST_F(SoundPlayerTest, PlaysByNumberUnderItsSwitch) {
    root.write("GameSounds/bubblepop2.ogg", "OggS");
    root.write("GameSounds/starup.wav", "RIFF");
    auto& audio = dynamic_cast<eng::RecordingAudio&>(eng::sharedAudio());
    sounds.play(Sound::BubblePop);
    sounds.play(Sound::BubblePop);
    sounds.play(Sound(0));
    sounds.play(Sound(17));
    EXPECT_EQ(sounds.takePlayed(), (std::vector<Sound>{Sound::BubblePop, Sound::BubblePop}))
        << "two overlapping copies; 0 and 17 play nothing";
    ASSERT_EQ(audio.events().size(), 2u);
    EXPECT_EQ(audio.events()[0].name, "GameSounds/bubblepop2.ogg");
    // The earlier takePlayed() emptied the list, so an empty one here means the switch stopped the
    // sound. The event count staying at 2 shows that the audio was not reached either.
    sounds.soundOn = false;
    sounds.play(Sound::StarEarned);
    EXPECT_TRUE(sounds.takePlayed().empty());
    EXPECT_EQ(audio.events().size(), 2u);
    sounds.musicOn = false;
    EXPECT_FALSE(sounds.isMusicSwitchedOn()) << "the switch, not the player";
}

// Every sound plays an effect of its own: one the preloader hands to the player
// and the asset tool draws.
TEST_F(SoundPlayerTest, EveryIdPlaysAGeneratedEffectOfItsOwn) {
    eng::setSharedResourceRoot(QUILLMERE_RESOURCE_DIR);
    eng::setSharedAudio(nullptr);  // a fresh player, which has warned about nothing yet
    auto& audio = dynamic_cast<eng::RecordingAudio&>(eng::sharedAudio());
    // Capturing starts before the preload, so a warning from either preloading or playing fails
    // the last check.
    const CapturedWarnings warnings;
    sounds.preloadAll();
    const std::vector<std::string>& preloaded = audio.preloadedEffects();
    std::set<std::string> played;
    for (int id = int(kFirstSound); id <= int(kLastSound); ++id) {
        // Clearing makes events()[0] belong to this id alone. The list of preloaded files has to
        // survive the clear, since it is read through a reference in every round.
        audio.clear();
        sounds.play(Sound(id));
        ASSERT_EQ(audio.events().size(), 1u) << "sound " << id << " found no file: " << warnings.listing();
        const std::string& file = audio.events()[0].name;
        EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), file), preloaded.end()) << file << " is not preloaded";
        EXPECT_TRUE(played.insert(file).second) << file << " plays for two ids";
    }
    EXPECT_TRUE(warnings.empty()) << warnings.listing();
}
