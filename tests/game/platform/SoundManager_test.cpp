/*
 * Checks which file a sound id plays, by reading the events kept by a recording audio player. The
 * first test writes its own small files under the fixture's root, while the second points the
 * resource root at the real assets and walks the whole id range. Both cast the shared player to
 * its recording type, and a reference cast throws if another kind of player is installed.
 */
#include "game/platform/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/recording_audio.h"
#include "engine/audio/shared_audio.h"
#include "tests/game/game_fixture.h"
#include "tests/support/captured_warnings.h"

using SoundManagerTest = GameTest;

TEST_F(SoundManagerTest, PlaysByNumberUnderItsSwitch) {
    root.write("GameSounds/bubblepop2.ogg", "OggS");
    root.write("GameSounds/starup.wav", "RIFF");
    auto& audio = dynamic_cast<eng::RecordingAudio&>(eng::sharedAudio());
    SoundManager sounds;
    sounds.PlaySound(9);
    sounds.PlaySound(9);
    sounds.PlaySound(0);
    sounds.PlaySound(17);
    EXPECT_EQ(sounds.takePlayedIds(), (std::vector<int>{9, 9})) << "two overlapping copies; 0 and 17 play nothing";
    ASSERT_EQ(audio.events().size(), 2u);
    EXPECT_EQ(audio.events()[0].name, "GameSounds/bubblepop2.ogg");
    sounds.isSoundOn = false;
    sounds.PlaySound(2);
    // Empty for two reasons: the earlier take already drained the two 9s, and a sound refused by
    // the switch is not noted as played.
    EXPECT_TRUE(sounds.takePlayedIds().empty());
    EXPECT_EQ(audio.events().size(), 2u);
    sounds.isMusicOn = false;
    EXPECT_FALSE(sounds.isBgMusicPlaying()) << "the switch, not the player";
}

// Every id plays an effect of its own: one the preloader hands to the player
// and the asset tool draws.
TEST_F(SoundManagerTest, EveryIdPlaysAGeneratedEffectOfItsOwn) {
    eng::setSharedResourceRoot(QUILLMERE_RESOURCE_DIR);
    eng::setSharedAudio(nullptr);  // a fresh player, which has warned about nothing yet
    auto& audio = dynamic_cast<eng::RecordingAudio&>(eng::sharedAudio());
    const CapturedWarnings warnings;
    SoundManager sounds;
    sounds.PreloadAllSoundEffets();
    const std::vector<std::string>& preloaded = audio.preloadedEffects();
    std::set<std::string> played;
    for (int id = sound::First; id <= sound::Last; ++id) {
        // Leaves just this id's event to inspect. The preloaded list is held by reference and has
        // to survive this call.
        audio.clear();
        sounds.PlaySound(id);
        ASSERT_EQ(audio.events().size(), 1u) << "sound " << id << " found no file: " << warnings.listing();
        const std::string& file = audio.events()[0].name;
        EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), file), preloaded.end()) << file << " is not preloaded";
        // A set insert reports false for a name already present, which exposes two ids sharing one
        // file.
        EXPECT_TRUE(played.insert(file).second) << file << " plays for two ids";
    }
    EXPECT_TRUE(warnings.empty()) << warnings.listing();
}
