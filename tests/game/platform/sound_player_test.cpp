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
    sounds.play(9);
    sounds.play(9);
    sounds.play(0);
    sounds.play(17);
    EXPECT_EQ(sounds.takePlayedIds(), (std::vector<int>{9, 9})) << "two overlapping copies; 0 and 17 play nothing";
    ASSERT_EQ(audio.events().size(), 2u);
    EXPECT_EQ(audio.events()[0].name, "GameSounds/bubblepop2.ogg");
    sounds.soundOn = false;
    sounds.play(2);
    EXPECT_TRUE(sounds.takePlayedIds().empty());
    EXPECT_EQ(audio.events().size(), 2u);
    sounds.musicOn = false;
    EXPECT_FALSE(sounds.isMusicSwitchedOn()) << "the switch, not the player";
}

TEST_F(SoundManagerTest, EveryNamedIdPlaysItsOwnFile) {
    const std::vector<std::pair<int, std::string>> cases = {
        {sound::HitSimpleBubble, "GameSounds/hitsimplebubble.ogg"},
        {sound::StarEarned, "GameSounds/starup.wav"},
        {sound::StoneHit, "GameSounds/hitsstonebubble.ogg"},
        {sound::LevelCleared, "GameSounds/levelcleared.ogg"},
        {sound::LevelFailed, "GameSounds/levelfailed.ogg"},
        {sound::BunnyRescued, "GameSounds/rescuealiensound.wav"},
        {sound::RowEliminator, "GameSounds/roweliminator.ogg"},
        {sound::Bomb, "GameSounds/bomb.ogg"},
        {sound::BubblePop, "GameSounds/bubblepop2.ogg"},
        {sound::CageBlast, "GameSounds/cageblast.wav"},
        {sound::Exchange, "GameSounds/exchange.ogg"},
        {sound::HiddenBubble, "GameSounds/hiddenbubble.ogg"},
        {sound::LazyBubbleHit, "GameSounds/LazyBubbleHit.ogg"},
        {sound::Portal, "GameSounds/portalsound.ogg"},
        {sound::Shoot, "GameSounds/shoot2.ogg"},
        {sound::SpecialObject, "GameSounds/specialobject.ogg"},
    };
    auto& audio = dynamic_cast<eng::RecordingAudio&>(eng::sharedAudio());
    SoundPlayer sounds;
    for (const auto& [id, file] : cases) {
        writeFile(file, "OggS");
        sounds.play(id);
        ASSERT_FALSE(audio.events().empty()) << file;
        EXPECT_EQ(audio.events().back().name, file) << id;
    }
    EXPECT_EQ(int(cases.size()), sound::Last - sound::First + 1) << "every id has a name";
}
