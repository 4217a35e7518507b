#include "game/platform/sound_player.h"

#include <gtest/gtest.h>

#include "engine/audio/recording_audio.h"
#include "engine/audio/shared_audio.h"
#include "tests/game/game_fixture.h"

using SoundManagerTest = GameTest;

TEST_F(SoundManagerTest, PlaysByNumberUnderItsSwitch) {
    writeFile("GameSounds/bubblepop2.ogg", "OggS");
    writeFile("GameSounds/starup.wav", "RIFF");
    auto& audio = dynamic_cast<eng::RecordingAudio&>(eng::sharedAudio());
    SoundPlayer sounds;
    sounds.play(Sound::BubblePop);
    sounds.play(Sound::BubblePop);
    sounds.play(Sound(0));
    sounds.play(Sound(17));
    EXPECT_EQ(sounds.takePlayed(), (std::vector<Sound>{Sound::BubblePop, Sound::BubblePop}))
        << "two overlapping copies; 0 and 17 play nothing";
    ASSERT_EQ(audio.events().size(), 2u);
    EXPECT_EQ(audio.events()[0].name, "GameSounds/bubblepop2.ogg");
    sounds.soundOn = false;
    sounds.play(Sound::StarEarned);
    EXPECT_TRUE(sounds.takePlayed().empty());
    EXPECT_EQ(audio.events().size(), 2u);
    sounds.musicOn = false;
    EXPECT_FALSE(sounds.isMusicSwitchedOn()) << "the switch, not the player";
}

TEST_F(SoundManagerTest, EveryNamedIdPlaysItsOwnFile) {
    const std::vector<std::pair<Sound, std::string>> cases = {
        {Sound::HitSimpleBubble, "GameSounds/hitsimplebubble.ogg"},
        {Sound::StarEarned, "GameSounds/starup.wav"},
        {Sound::StoneHit, "GameSounds/hitsstonebubble.ogg"},
        {Sound::LevelCleared, "GameSounds/levelcleared.ogg"},
        {Sound::LevelFailed, "GameSounds/levelfailed.ogg"},
        {Sound::BunnyRescued, "GameSounds/rescuealiensound.wav"},
        {Sound::RowEliminator, "GameSounds/roweliminator.ogg"},
        {Sound::Bomb, "GameSounds/bomb.ogg"},
        {Sound::BubblePop, "GameSounds/bubblepop2.ogg"},
        {Sound::CageBlast, "GameSounds/cageblast.wav"},
        {Sound::Exchange, "GameSounds/exchange.ogg"},
        {Sound::HiddenBubble, "GameSounds/hiddenbubble.ogg"},
        {Sound::LazyBubbleHit, "GameSounds/LazyBubbleHit.ogg"},
        {Sound::Portal, "GameSounds/portalsound.ogg"},
        {Sound::Shoot, "GameSounds/shoot2.ogg"},
        {Sound::SpecialObject, "GameSounds/specialobject.ogg"},
    };
    auto& audio = dynamic_cast<eng::RecordingAudio&>(eng::sharedAudio());
    SoundPlayer sounds;
    for (const auto& [id, file] : cases) {
        writeFile(file, "OggS");
        sounds.play(id);
        ASSERT_FALSE(audio.events().empty()) << file;
        EXPECT_EQ(audio.events().back().name, file) << int(id);
    }
    EXPECT_EQ(int(cases.size()), int(kLastSound) - int(kFirstSound) + 1) << "every id has a name";
}
