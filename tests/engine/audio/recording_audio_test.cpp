/*
 * Checks eng::RecordingAudio, which plays nothing and keeps a list of events instead. Tests make
 * calls and compare the list with events built by AudioEvent's own factory functions. Files are
 * still looked up under the resource root, a scratch folder here, so a missing one gives a warning
 * in place of an event. Music and volume also leave state behind, which is checked next to the
 * events.
 */
#include "engine/audio/recording_audio.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "engine/media/shared_files.h"
#include "tests/engine/audio/tone_wav.h"
#include "tests/support/captured_warnings.h"
#include "tests/support/scratch_folder.h"

namespace eng {
// googletest finds this by argument-dependent lookup, so it has to be in the namespace of
// AudioEvent. It makes a failed comparison of event lists readable.
void PrintTo(const AudioEvent& e, std::ostream* out) {
    *out << "{kind " << static_cast<int>(e.kind) << ", '" << e.name << "', loop " << e.loop << ", pitch " << e.pitch
         << ", pan " << e.pan << ", gain " << e.gain << "}";
}
}  // namespace eng

namespace {

using eng::AudioEvent;

// Sound files written into a scratch folder that is the resource root.
class RecordingAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setSharedResourceRoot(sounds.string());
        // The files have to exist, since a play of a missing one is not recorded.
        sounds.write("pop.wav", toneWav(0.1));
        sounds.write("chime.wav", toneWav(0.1));
        sounds.write("theme.wav", toneWav(0.1));
        sounds.write("title.wav", toneWav(0.1));
    }

    ScratchFolder sounds;
    CapturedWarnings warnings;
    eng::RecordingAudio audio;
};

TEST_F(RecordingAudioTest, RecordsEffectsInCallOrderAndOverlappingPlaysEachTime) {
    audio.playEffect("pop.wav");
    audio.playEffect("chime.wav", true, 1.5f, -0.25f, 0.5f);
    audio.playEffect("pop.wav");
    audio.stopAllEffects();

    // A play with just a name is recorded with its defaults spelled out: no loop, pitch 1, pan 0
    // and gain 1.
    const std::vector<AudioEvent> expected = {
        AudioEvent::effectPlayed("pop.wav", false, 1.0f, 0.0f, 1.0f),
        AudioEvent::effectPlayed("chime.wav", true, 1.5f, -0.25f, 0.5f),
        AudioEvent::effectPlayed("pop.wav", false, 1.0f, 0.0f, 1.0f),
        AudioEvent::allEffectsStopped(),
    };
    EXPECT_EQ(audio.events(), expected);
    EXPECT_TRUE(warnings.empty());

    audio.clear();
    EXPECT_TRUE(audio.events().empty());
    audio.playEffect("chime.wav");
    ASSERT_EQ(audio.events().size(), 1u);
    EXPECT_EQ(audio.events()[0].name, "chime.wav");
}

TEST_F(RecordingAudioTest, PanAndGainOutsideTheirRangesAreClamped) {
    struct Case {
        float pan, gain;
        float recordedPan, recordedGain;
    };
    // Pan is held to -1 to 1 and gain to 0 to 1: -3 becomes -1, and -0.5 becomes 0. The last case
    // lies inside both ranges and must come through unchanged, hence the exact comparison.
    for (const Case& c :
         std::vector<Case>{{-3.0f, 2.0f, -1.0f, 1.0f}, {1.01f, -0.5f, 1.0f, 0.0f}, {0.3f, 0.7f, 0.3f, 0.7f}}) {
        audio.clear();
        audio.playEffect("pop.wav", false, 1.0f, c.pan, c.gain);
        ASSERT_EQ(audio.events().size(), 1u);
        EXPECT_EQ(audio.events()[0].pan, c.recordedPan) << c.pan;
        EXPECT_EQ(audio.events()[0].gain, c.recordedGain) << c.gain;
    }
}

TEST_F(RecordingAudioTest, MissingFilesAreWarnedAboutOncePerNameAndNeverRecorded) {
    using Call = std::function<void(eng::AudioPlayer&, const std::string&)>;
    // The same expectations run over the four calls that take a file name, with the label telling
    // which one failed.
    const std::vector<std::pair<const char*, Call>> calls = {
        {"preloadEffect", [](eng::AudioPlayer& a, const std::string& n) { a.preloadEffect(n); }},
        {"playEffect", [](eng::AudioPlayer& a, const std::string& n) { a.playEffect(n); }},
        {"preloadMusic", [](eng::AudioPlayer& a, const std::string& n) { a.preloadMusic(n); }},
        {"playMusic", [](eng::AudioPlayer& a, const std::string& n) { a.playMusic(n, true); }},
    };
    for (const auto& [label, call] : calls) {
        // A new player for each call, because a player remembers the names it has warned about; a
        // shared one would stay silent from the second entry on.
        eng::RecordingAudio fresh;
        warnings.clear();
        call(fresh, "gone.wav");
        call(fresh, "gone.wav");
        // A second name must still warn, so one warning for the whole player would not be enough.
        call(fresh, "lost.ogg");
        EXPECT_EQ(warnings.count("'gone.wav'"), 1u) << label;
        EXPECT_EQ(warnings.count("'lost.ogg'"), 1u) << label;
        EXPECT_EQ(warnings.size(), 2u) << label;
        EXPECT_TRUE(fresh.events().empty()) << label;
        EXPECT_FALSE(fresh.isMusicPlaying()) << label;
    }
}

TEST_F(RecordingAudioTest, AFileThatAppearsLaterPlaysWithoutAnotherWarning) {
    // This attempt leaves the one warning and no event; the missing file must not be remembered as
    // a reason to refuse the later play.
    audio.playEffect("late.wav");
    sounds.write("late.wav", toneWav(0.1));
    audio.playEffect("late.wav");
    EXPECT_EQ(warnings.size(), 1u);
    ASSERT_EQ(audio.events().size(), 1u);
    EXPECT_EQ(audio.events()[0].name, "late.wav");
}

TEST_F(RecordingAudioTest, MusicStartsReplacesAndStops) {
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.stopMusic();  // nothing playing: nothing to record
    audio.playMusic("title.wav", false);
    // Replacing a track records the new start alone, with no stop for the old one.
    audio.playMusic("theme.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.playMusic("missing.ogg", true);  // the current track carries on
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // Nothing is playing any more, so this adds no event. Of the three stops in this test, the
    // list below holds one.
    audio.stopMusic();
    audio.playMusic("theme.wav", true);

    const std::vector<AudioEvent> expected = {
        AudioEvent::musicStarted("title.wav", false),
        AudioEvent::musicStarted("theme.wav", true),
        AudioEvent::musicStopped("theme.wav"),
        AudioEvent::musicStarted("theme.wav", true),
    };
    EXPECT_EQ(audio.events(), expected);
    EXPECT_EQ(warnings.count("'missing.ogg'"), 1u);
}

}  // namespace

TEST_F(RecordingAudioTest, VolumesAreClampedKeptAndRecorded) {
    EXPECT_EQ(audio.musicVolume(), 1.0f);
    EXPECT_EQ(audio.effectsVolume(), 1.0f);
    audio.setMusicVolume(0.3f);
    audio.setEffectsVolume(1.5f);
    audio.setMusicVolume(-2.0f);
    EXPECT_EQ(audio.musicVolume(), 0.0f);
    EXPECT_EQ(audio.effectsVolume(), 1.0f);
    // Events carry the clamped values: 1.5 is recorded as 1 and -2 as 0. The effects volume was 1
    // already, so setting a volume is recorded even when nothing changes.
    const std::vector<AudioEvent> expected = {
        AudioEvent::musicVolumeSet(0.3f),
        AudioEvent::effectsVolumeSet(1.0f),
        AudioEvent::musicVolumeSet(0.0f),
    };
    EXPECT_EQ(audio.events(), expected);
}
