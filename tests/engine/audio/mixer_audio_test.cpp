/*
 * Plays sounds through eng::MixerAudio on a real SDL_mixer and reads the result back from the
 * mixer itself: channels in use, their volumes and whether music runs. The fixtures make a scratch
 * folder the resource root and capture warnings, so a test can check what is heard as well as how
 * often a failure is reported. SDL picks its driver from the environment, so the variable has to
 * be set before a player is built. The pan test goes further and measures the mixed samples in a
 * callback on the audio thread.
 */
#include "engine/audio/mixer_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/media/shared_files.h"
#include "tests/engine/audio/tone_wav.h"
#include "tests/support/captured_warnings.h"
#include "tests/support/scratch_folder.h"

namespace {

// Sound files written into a scratch folder that is the resource root.
class SoundFilesTest : public ::testing::Test {
protected:
    // Tests name their sounds without a folder, as in "tone.wav"; this is where those names are
    // looked up.
    void SetUp() override { eng::setSharedResourceRoot(sounds.string()); }

    ScratchFolder sounds;
    CapturedWarnings warnings;
};

// SDL's "dummy" driver mixes in real time with no hardware behind it.
class MixerAudioTest : public SoundFilesTest {
protected:
    void SetUp() override {
        SoundFilesTest::SetUp();
        // Must come before the player is built, because SDL reads the variable when it starts
        // audio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        sounds.write("tone.wav", toneWav(1.0));
        audio = std::make_unique<eng::MixerAudio>();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests need not
        // check for a device again.
        ASSERT_TRUE(audio->hasDevice());
    }
    void TearDown() override {
        // The player closes while its driver is still the chosen one; the variable then goes, so
        // that it does not leak into later tests.
        audio.reset();
        unsetenv("SDL_AUDIODRIVER");
    }

    // The volumes of the channels now playing. Passing -1 to the Mix_ calls reads a value without
    // changing it. The list is sorted, so tests do not depend on which channel a play was given.
    static std::vector<int> playingVolumes() {
        std::vector<int> volumes;
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_Playing(channel)) volumes.push_back(Mix_Volume(channel, -1));
        std::sort(volumes.begin(), volumes.end());
        return volumes;
    }

    std::unique_ptr<eng::MixerAudio> audio;
};

TEST_F(MixerAudioTest, VolumesGoToTheMusicAndTheMasterOfTheChannels) {
    audio->setMusicVolume(0.5f);
    audio->setEffectsVolume(0.25f);
    // MIX_MAX_VOLUME is 128, so 0.5 reads back as 64 here and 0.25 as 32 on the next line.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 4);
    audio->playEffect("tone.wav", false, 1.0f, 0.0f, 0.5f);
    // The gain of 0.5 gives the channel 64. Had the effects volume been multiplied in as well, it
    // would be 16.
    EXPECT_EQ(playingVolumes(), std::vector<int>{MIX_MAX_VOLUME / 2}) << "the effect's own gain stays its channel's";
    // SDL_mixer holds these volumes for the whole process, so they go back to full for the tests
    // that follow.
    audio->setMusicVolume(1.0f);
    audio->setEffectsVolume(1.0f);
}

TEST_F(MixerAudioTest, PlaysAPreloadedWavFromMemory) {
    audio->preloadEffect("tone.wav");
    std::filesystem::remove(sounds / "tone.wav");  // decoded already: the file is no longer needed
    audio->playEffect("tone.wav");
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(warnings.empty()) << warnings.listing();
}

TEST_F(MixerAudioTest, OverlappingPlaysOfOneEffectEachTakeAChannelUntilStopped) {
    // Looped, so that neither play can run out before the channels are counted.
    audio->playEffect("tone.wav", true);
    audio->playEffect("tone.wav", true);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioTest, MorePlaysThanChannelsAllocateMoreChannels) {
    // One more than twice the initial number, so doubling the channels a single time would still
    // leave one play without a channel.
    const int plays = 2 * eng::MixerAudio::kInitialChannels + 1;
    for (int i = 0; i < plays; ++i) audio->playEffect("tone.wav", true);
    EXPECT_EQ(Mix_Playing(-1), plays);
    EXPECT_GE(Mix_AllocateChannels(-1), plays);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(MixerAudioTest, GainSetsTheVolumeOfThatPlayOnly) {
    audio->playEffect("tone.wav", true, 1.0f, 0.0f, 0.25f);
    audio->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(playingVolumes(), (std::vector<int>{MIX_MAX_VOLUME / 4, MIX_MAX_VOLUME}));
    audio->stopAllEffects();
    // A channel keeps its volume in SDL_mixer after it stops. The player has to set it on each
    // play, even at full gain, or this one would sound at 32 instead of 128.
    audio->playEffect("tone.wav", true);  // reuses a channel the quiet play had
    EXPECT_EQ(playingVolumes(), (std::vector<int>{MIX_MAX_VOLUME}));
}

// The loudest sample on each side of the first mixed buffer that had sound.
struct SideLevels {
    // Atomic because the mixer's audio thread writes them while the test's thread polls.
    std::atomic<int> left{0};
    std::atomic<int> right{0};
    std::atomic<bool> heard{false};

    // Called with each mixed buffer. It ignores buffers once heard is set, until the test clears
    // the flag, so the levels stay still while the test reads them.
    static void capture(void* self, Uint8* stream, int bytes) {
        auto* levels = static_cast<SideLevels*>(self);
        if (levels->heard) return;
        const auto* samples = reinterpret_cast<const Sint16*>(stream);
        int left = 0, right = 0;
        // Samples alternate left and right, two bytes each: 8 bytes hold 4 samples, read as the
        // pairs 0,1 and 2,3. The bound also keeps a stray last sample without a partner from being
        // read past the end.
        for (int i = 0; i + 1 < bytes / 2; i += 2) {
            // Widened to int first, since the absolute value of -32768 does not fit in 16 bits.
            left = std::max(left, std::abs(int(samples[i])));
            right = std::max(right, std::abs(int(samples[i + 1])));
        }
        // The mixer also delivers buffers while nothing plays; taking one of those would report
        // silence as the result.
        if (left == 0 && right == 0) return;
        levels->left = left;
        levels->right = right;
        // Set last: a thread that sees heard as true is then sure to see both levels of the same
        // buffer.
        levels->heard = true;
    }
};

TEST_F(MixerAudioTest, PanSendsTheEffectTowardsOneSide) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    // The capture reads the buffer as 16-bit stereo and would make nonsense of any other layout.
    if (format != AUDIO_S16SYS || channels != 2) GTEST_SKIP() << "the device is not 16-bit stereo";

    SideLevels levels;
    Mix_SetPostMix(&SideLevels::capture, &levels);
    // Removes the callback even when an ASSERT leaves the test early. Declared after levels, it is
    // destroyed before it, so the audio thread never writes to a dead object.
    struct Unhook {
        ~Unhook() { Mix_SetPostMix(nullptr, nullptr); }
    } unhook;

    // Plays the tone alone at pan and waits for the mixer to have sounded it.
    auto mixAt = [&](float pan) {
        // Stopping comes before clearing the flag; the other way round, the tone of the previous
        // pan could be captured as the new one.
        audio->stopAllEffects();
        levels.heard = false;
        audio->playEffect("tone.wav", true, 1.0f, pan, 1.0f);
        // Waits in steps of 5 ms for about 5 seconds at most, so a mixer that delivers nothing
        // fails the test instead of hanging it.
        for (int waited = 0; !levels.heard && waited < 5000; waited += 5) SDL_Delay(5);
        return levels.heard.load();
    };

    struct Case {
        float pan;
        double rightOverLeftMin, rightOverLeftMax;  // of the loudest samples
    };
    // At -0.5 the right side should be about half as loud: with a left peak of 10000, a right peak
    // from 4500 to 5500 passes. Hard left must be silent on the right, and the centre exactly
    // equal.
    const std::vector<Case> cases = {{-1.0f, 0.0, 0.0}, {-0.5f, 0.45, 0.55}, {0.0f, 1.0, 1.0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(mixAt(c.pan)) << "no mix arrived for pan " << c.pan;
        // Guards the division below. Hard right has no left level to divide by, so it is checked
        // apart after the loop.
        ASSERT_GT(levels.left, 0) << c.pan;
        const double ratio = double(levels.right) / levels.left;
        EXPECT_GE(ratio, c.rightOverLeftMin) << c.pan;
        EXPECT_LE(ratio, c.rightOverLeftMax) << c.pan;
    }
    ASSERT_TRUE(mixAt(1.0f));
    EXPECT_EQ(levels.left, 0);
    EXPECT_GT(levels.right, 0);
}

TEST_F(MixerAudioTest, StoppedMusicStaysLoadedAndPlaysAgain) {
    sounds.write("theme.wav", toneWav(1.0));
    audio->preloadMusic("theme.wav");
    audio->playMusic("theme.wav", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());

    std::filesystem::remove(sounds / "theme.wav");  // a reload would now fail and warn
    audio->playMusic("theme.wav", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_TRUE(warnings.empty()) << warnings.listing();
}

TEST_F(MixerAudioTest, MissingAndUndecodableFilesWarnOnceAndPlayNothing) {
    // The explicit length is needed because of the zero bytes: without it the string would end
    // after "RIFF" and one more byte.
    sounds.write("broken.wav", std::string("RIFF\x24\0\0\0WAVEfmt nonsense", 24));
    sounds.write("broken.ogg", "OggS but nothing Vorbis follows");
    // Each name fails eight times, four calls in each of two rounds, yet may warn once.
    for (int round = 0; round < 2; ++round) {
        for (const char* name : {"gone.wav", "broken.wav", "broken.ogg"}) {
            audio->preloadEffect(name);
            audio->playEffect(name);
            audio->preloadMusic(name);
            audio->playMusic(name, true);
        }
    }
    for (const char* name : {"gone.wav", "broken.wav", "broken.ogg"})
        EXPECT_EQ(warnings.count("'" + std::string(name) + "'"), 1u) << name;
    // The counts above look for the quoted name; the total also catches a warning that does not
    // mention one.
    EXPECT_EQ(warnings.size(), 3u);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(audio->isMusicPlaying());
}

// SDL_mixer decodes a file without a sample in it, then refuses every play of it.
TEST_F(MixerAudioTest, AnEffectWithoutASampleWarnsOnceAndPlaysNothing) {
    // A tone of zero seconds: a well-formed file with nothing to play.
    sounds.write("silent.wav", toneWav(0.0));
    for (int round = 0; round < 3; ++round) {
        audio->preloadEffect("silent.wav");
        audio->playEffect("silent.wav");
        audio->playEffect("silent.wav", true);
    }
    EXPECT_EQ(warnings.count("'silent.wav'"), 1u);
    EXPECT_EQ(warnings.size(), 1u) << warnings.listing();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// A 16-bit PCM WAV header, then `data` bytes; the data chunk claims `claimed` bytes.
std::string wavFile(uint16_t channels, uint32_t rate, uint32_t claimed, const std::string& data) {
    // The lowest size bytes of v, lowest first, as WAV stores numbers: 44100 is 0xAC44, so
    // le(44100, 4) gives 44 AC 00 00.
    auto le = [](uint32_t v, int size) {
        std::string out;
        for (int i = 0; i < size; ++i) out += char((v >> (8 * i)) & 0xff);
        return out;
    };
    // The header is 44 bytes, and the RIFF size leaves out the first 8, hence 36 plus the data.
    return "RIFF" + le(36 + uint32_t(data.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(channels, 2) +
           le(rate, 4) + le(rate * channels * 2, 4) + le(channels * 2u, 2) + le(16, 2) + "data" + le(claimed, 4) + data;
}

// SDL sets aside what a WAV's chunks claim before reading them, and divides by
// its channels: a small damaged file must not get that far.
TEST_F(MixerAudioTest, AWavWhoseHeaderCannotHoldIsRefusedUndecoded) {
    const std::string samples(64, '\x10');
    sounds.write("claims_3gb.wav", wavFile(1, 44100, 3000000000u, samples));
    sounds.write("no_channels.wav", wavFile(0, 44100, 64, samples));
    sounds.write("absurd_rate.wav", wavFile(2, 15252352, 64, samples));
    std::string notWave = wavFile(2, 6666112, 64, samples);
    // Bytes 0 to 3 are "RIFF", 4 to 7 the size and 8 to 11 "WAVE", so this changes the final E.
    notWave[11] = 'U';  // "WAVU": SDL_mixer still plays it as WAV music
    sounds.write("not_wave.wav", notWave);
    for (const char* name : {"claims_3gb.wav", "no_channels.wav", "absurd_rate.wav", "not_wave.wav"}) {
        for (int round = 0; round < 2; ++round) {
            audio->preloadEffect(name);
            audio->playEffect(name);
            audio->playMusic(name, true);
        }
        EXPECT_EQ(warnings.count("'" + std::string(name) + "'"), 1u) << name;
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(audio->isMusicPlaying());
}

// Counts this process's open descriptors through Linux's /proc. The listing holds one open itself,
// but does so in every count, so differences are unaffected.
size_t openFiles() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// SDL_mixer keeps the file open when it is too short to tell its kind.
TEST_F(MixerAudioTest, AFileTooShortToDecodeIsClosedAfterEveryTry) {
    sounds.write("short.wav", "RRRR");
    audio->preloadEffect("short.wav");
    const size_t before = openFiles();
    // A file left open on each try would raise the count by 20.
    for (int i = 0; i < 20; ++i) audio->playEffect("short.wav");
    EXPECT_EQ(openFiles(), before);
    EXPECT_EQ(warnings.count("'short.wav'"), 1u);
}

TEST_F(MixerAudioTest, ATrackThatCannotPlayLeavesTheCurrentOnePlaying) {
    sounds.write("theme.wav", toneWav(1.0));
    audio->playMusic("theme.wav", true);
    // The new track has to prove playable before the current one is stopped.
    audio->playMusic("gone.ogg", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(warnings.count("'gone.ogg'"), 1u);
}

using SilentMixerAudioTest = SoundFilesTest;

TEST_F(SilentMixerAudioTest, WithoutADeviceEverythingIsSafeAndMissingFilesAreStillReported) {
    sounds.write("tone.wav", toneWav(0.2));
    // No driver has this name, so SDL's audio fails to start, as on a machine without sound.
    setenv("SDL_AUDIODRIVER", "quillmere-no-such-driver", 1);
    {
        eng::MixerAudio silent;
        EXPECT_FALSE(silent.hasDevice());
        // This one is about the device. The calls that follow on a file that exists must add none,
        // which the same count further down confirms.
        ASSERT_EQ(warnings.size(), 1u);
        silent.preloadEffect("tone.wav");
        silent.playEffect("tone.wav", true);
        silent.preloadMusic("tone.wav");
        silent.playMusic("tone.wav", true);
        EXPECT_FALSE(silent.isMusicPlaying());
        silent.stopAllEffects();
        silent.stopMusic();
        EXPECT_EQ(warnings.size(), 1u);
        silent.playEffect("gone.wav");
        silent.playEffect("gone.wav");
        EXPECT_EQ(warnings.count("'gone.wav'"), 1u);
    }
    // The failed start left nothing behind that stops a later one.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        eng::MixerAudio audible;
        EXPECT_TRUE(audible.hasDevice());
        audible.playEffect("tone.wav", true);
        EXPECT_EQ(Mix_Playing(-1), 1);
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
