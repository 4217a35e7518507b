// The options and about screens as a player reaches them: from the title and
// from a paused level, resetting the progress only after a yes, and a link
// that no browser could open saying so on the screen.

#include <gtest/gtest.h>

#include "app/level_probe.h"
#include "engine/audio/recording_audio.h"
#include "engine/audio/shared_audio.h"
#include "engine/scene/label.h"
#include "engine/store/shared_settings.h"
#include "engine/ui/key_focus.h"
#include "engine/ui/slider.h"
#include "game/board/board_grid.h"
#include "game/board/level.h"
#include "game/gameplay/level_screen.h"
#include "game/platform/host_bridge.h"
#include "game/platform/recording_host_bridge.h"
#include "game/screens/about_page.h"
#include "game/screens/options_page.h"
#include "tests/game/screens/screen_driver.h"

namespace {

// Each test begins on the title screen of a launched program and finds its controls by node name.
// A test that calls launch() again gets a new run on the same data folder, which is how these
// tests see what was stored rather than what was merely shown.
class OptionsFlow : public ScreenDriver {
protected:
    void SetUp() override {
        ScreenDriver::SetUp();
        launch();
    }
    void TearDown() override {
        // The focus is shared beyond one test and can point at a slider of the scene, so it is
        // cleared before the base class destroys the runner.
        eng::sharedKeyFocus().reset();
        ScreenDriver::TearDown();
    }
    void press(eng::KeyCode key) {
        runner_->key(key);
        runner_->stepFrames(1);
    }
    // Searches the whole scene, so menus lying over a level are found too. Hidden nodes match as
    // well, which is why tests check isVisible() separately; null means the node does not exist at
    // all.
    eng::Node* named(const std::string& name) {
        return findNode(eng::sharedStage().runningScene(), [&](eng::Node* n) { return n->name() == name; });
    }
    // The dynamic_cast serves as the match, so the static_cast on the result is sound. Null when
    // no options page is in the scene, which is how a test sees that it closed.
    OptionsPage* optionsPage() {
        return static_cast<OptionsPage*>(
            findNode(eng::sharedStage().runningScene(), [](eng::Node* n) { return dynamic_cast<OptionsPage*>(n); }));
    }
    // A finger down on the slider's knob, dragged to the value's place.
    void dragSlider(eng::Slider* slider, int value) {
        // knobX() works in the slider's own coordinates; touches need world positions, so both
        // ends are converted before the finger goes down.
        const float y = slider->contentSize().height / 2;
        const eng::Vec2 from = slider->toWorldSpace({slider->knobX(slider->value()), y});
        const eng::Vec2 to = slider->toWorldSpace({slider->knobX(value), y});
        runner_->touchDown(from);
        runner_->stepFrames(1);
        // A halfway point with its own frame makes this a drag in steps instead of one jump from
        // the old value to the new.
        runner_->touchMove((from + to) * 0.5f);
        runner_->stepFrames(1);
        runner_->touchMove(to);
        runner_->stepFrames(1);
        runner_->touchUp(to);
        runner_->stepFrames(1);
    }
    // Three wins: levels 1 to 3 won, level 4 open.
    void winThreeLevels() {
        // Every win is recorded in the settings as well as in memory, so the three survive a later
        // launch().
        for (int level = 1; level <= 3; ++level) context().progress.recordWin(eng::sharedSettings(), level, 900, 2);
    }
    // The cast is to a reference, so an audio backend that does not record throws here instead of
    // giving an empty list.
    std::vector<eng::AudioEvent> audioEvents() {
        return dynamic_cast<eng::RecordingAudio&>(eng::sharedAudio()).events();
    }
};

TEST_F(OptionsFlow, SlidersAreHeardAtOnceAndPutOnTheAudioAtTheNextLaunch) {
    tap(named("optionsButton"));
    waitFor("options");
    dragSlider(optionsPage()->musicSlider(), 40);
    // Zero is the edge case: after the next launch it must come back as a chosen volume of 0, not
    // be taken for a missing setting.
    dragSlider(optionsPage()->effectsSlider(), 0);
    // A slider value is a percentage of the volume: 40 becomes 0.4f, compared exactly.
    EXPECT_EQ(eng::sharedAudio().musicVolume(), 0.4f);
    EXPECT_EQ(eng::sharedAudio().effectsVolume(), 0.0f);
    back();
    waitFor("title");

    launch();
    const std::vector<eng::AudioEvent> events = audioEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), eng::AudioEvent::musicVolumeSet(0.4f)), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), eng::AudioEvent::effectsVolumeSet(0.0f)), events.end());
    tap(named("optionsButton"));
    waitFor("options");
    // Nothing has moved the sliders in this second run, so 40 and 0 can only come from the data
    // folder.
    EXPECT_EQ(optionsPage()->musicSlider()->value(), 40);
    EXPECT_EQ(optionsPage()->effectsSlider()->value(), 0);
}

// The key focus starts on the music and steps the sliders a tenth at a
// time, over a paused level too, whose keys are its own while it plays.
TEST_F(OptionsFlow, TheKeysStepTheVolumes) {
    playFirstLevel();
    tap(named("pauseButton"));
    tap(named("optionsButton"));
    // The first Down only gives the focus to the music slider; it does not move past it.
    press(eng::KeyCode::Down);
    EXPECT_EQ(eng::sharedKeyFocus().focused(), optionsPage()->musicSlider());
    // One step left takes the music from 100 to 90. Down then moves to the effects, where two
    // steps go from 100 to 80.
    press(eng::KeyCode::AimLeft);
    press(eng::KeyCode::Down);
    press(eng::KeyCode::AimLeft);
    press(eng::KeyCode::AimLeft);
    EXPECT_EQ(optionsPage()->musicSlider()->value(), 90);
    EXPECT_EQ(optionsPage()->effectsSlider()->value(), 80);
    EXPECT_EQ(eng::sharedAudio().effectsVolume(), 0.8f);
    // The fallback of -1 is no possible volume, so a key that was never written cannot pass for a
    // stored one.
    EXPECT_EQ(eng::sharedSettings().getInt("effectsVolume", -1), 80);
    EXPECT_TRUE(runningLevel()->isPaused());
}

// Walks through the three answers in turn: the No button, the back key and the Yes button. The
// stored level is checked between the refusals and the yes, so a reset made too early would show.
TEST_F(OptionsFlow, ResetAsksFirstAndOnlyAYesForgetsTheProgress) {
    winThreeLevels();
    tap(named("optionsButton"));
    waitFor("options");
    tap(named("resetButton"));
    EXPECT_TRUE(named("resetQuestion")->isVisible());
    EXPECT_NE(labelShowing(runningLayer(), "Reset all progress?"), nullptr);
    tap(named("resetNo"));
    EXPECT_FALSE(named("resetQuestion")->isVisible());
    tap(named("resetButton"));
    // With the question open, back closes just the question; a second back would be needed to
    // leave the options.
    back();
    EXPECT_EQ(screen(), "options") << "the back key answers no first";
    EXPECT_FALSE(named("resetQuestion")->isVisible());
    EXPECT_EQ(context().progress.unlockedLevel, 4);

    launch();
    EXPECT_EQ(eng::sharedSettings().getInt("unlockedLevels", 0), 4) << "no answer touched the file";
    tap(named("optionsButton"));
    waitFor("options");
    tap(named("resetButton"));
    tap(named("resetYes"));
    EXPECT_NE(labelShowing(runningLayer(), "Your progress was reset."), nullptr);
    back();
    waitFor("title");
    tap(buttonShowing("mainplay.png"));
    waitFor("planetMap");
    // Level 1 stays open after a reset, so the lowest unlocked level is 1, not 0. The lists count
    // from zero: stars[0] belongs to level 1.
    EXPECT_EQ(context().progress.unlockedLevel, 1);
    EXPECT_EQ(context().progress.unlockedPlanets(), 1);
    EXPECT_EQ(context().progress.stars[0], 0);

    launch();
    // The app object outlives launch(), so its progress is loaded again from the settings here;
    // the checks then see what was stored. bestScores[2] is level 3, which had 900 before the
    // reset.
    context().progress.load(eng::sharedSettings());
    EXPECT_EQ(context().progress.unlockedLevel, 1) << "the reset is kept";
    EXPECT_EQ(context().progress.bestScores[2], 0);
}

TEST_F(OptionsFlow, FromThePauseMenuTheOptionsLieOverTheLevelAndLeaveItPaused) {
    playFirstLevel();
    LevelScreen* level = runningLevel();
    // Kept to show that dragging the slider made no move in the level lying underneath.
    const int movesBefore = level->board->level->movesLeft;
    tap(named("pauseButton"));
    tap(named("optionsButton"));
    ASSERT_NE(optionsPage(), nullptr);
    EXPECT_FALSE(named("pauseMenu")->isVisible());
    // The options opened from here are laid over the level, so the running screen keeps its name,
    // unlike from the title, where it becomes "options".
    EXPECT_EQ(screen(), "level");
    dragSlider(optionsPage()->musicSlider(), 70);
    back();
    // Half a second of frames at 60 a second lets any late effect of the back key show before the
    // checks.
    runner_->stepFrames(30);
    EXPECT_EQ(optionsPage(), nullptr);
    EXPECT_EQ(screen(), "level") << "the back key closed the options, not the level";
    EXPECT_TRUE(named("pauseMenu")->isVisible());
    EXPECT_TRUE(level->isPaused());
    EXPECT_EQ(level->board->level->movesLeft, movesBefore);
    // The second visit leaves by the on-screen button, which must lead to the same pause menu as
    // the back key.
    tap(named("optionsButton"));
    tap(named("backButton"));
    EXPECT_TRUE(named("pauseMenu")->isVisible());
    tap(named("resumeButton"));
    EXPECT_FALSE(level->isPaused());
    EXPECT_EQ(eng::sharedSettings().getInt("musicVolume", -1), 70);
}

TEST_F(OptionsFlow, TheTitleButtonsSayWhatTheyDo) {
    for (const char* caption : {"Options", "Sound on", "About", "Privacy", "Quit"})
        EXPECT_NE(labelShowing(runningLayer(), caption), nullptr) << caption;
    tap(named("musicSwitch"));
    EXPECT_NE(labelShowing(runningLayer(), "Sound off"), nullptr);
    EXPECT_FALSE(context().sounds.musicOn);
    EXPECT_FALSE(eng::sharedSettings().contains("musicOn")) << "the switch is for this run only";
    tap(named("musicSwitch"));
    EXPECT_TRUE(context().sounds.soundOn);
    // Reading the calls also empties the record, so the comparison below sees just what the quit
    // button caused.
    hostCalls();
    tap(named("quitButton"));
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"closeApp"});
}

TEST_F(OptionsFlow, APrivacyPageNoBrowserOpenedIsSaidOnTheTitle) {
    // Set after SetUp() has launched, because launch() installs a new host bridge and would drop
    // the setting.
    dynamic_cast<RecordingHostBridge&>(hostBridge()).setPagesOpen(false);
    tap(named("privacyButton"));
    EXPECT_NE(labelShowing(runningLayer(), "Could not open a browser."), nullptr);
}

// A page or a phone app is left by the system's ways: no quit button.
TEST_F(OptionsFlow, AHostThatOffersNoQuitGetsNoQuitButton) {
    class PageHost : public RecordingHostBridge {
        bool offersQuit() const override { return false; }
    };
    // Another launch() would put the default bridge back, so the host is swapped in the running
    // program. The trip to the about screen and back then brings up a title that follows the new
    // host.
    setHostBridge(std::make_unique<PageHost>());
    tap(named("aboutButton"));
    waitFor("about");
    back();
    waitFor("title");
    EXPECT_EQ(named("quitButton"), nullptr);
    EXPECT_NE(named("privacyButton"), nullptr);
}

TEST_F(OptionsFlow, TheAboutScreenLinksToTheProjectPageAndSaysWhenNoBrowserOpened) {
    // This reference holds only while no launch() replaces the bridge, so the test stays within
    // one run.
    auto& host = dynamic_cast<RecordingHostBridge&>(hostBridge());
    tap(named("aboutButton"));
    waitFor("about");
    EXPECT_EQ(named("linkButton"), nullptr) << "no page to link to";
    // Matches a part of the text, since labelShowing() would need the label's entire string.
    EXPECT_NE(findNode(runningLayer(),
                       [](eng::Node* n) {
                           auto* label = dynamic_cast<eng::Label*>(n);
                           return label && label->string().find("SIL Open Font License 1.1") != std::string::npos;
                       }),
              nullptr);
    back();
    waitFor("title");

    // The page is set while the title shows; entering the about screen again is what brings the
    // link button.
    host.setProjectPage("https://quillmere.example.org");
    tap(named("aboutButton"));
    waitFor("about");
    hostCalls();
    tap(named("linkButton"));
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"openProjectPage"});
    // An opened page leaves the notice empty; the failure below fills it with the address, so the
    // player can still reach the page by hand.
    EXPECT_EQ(static_cast<AboutPage*>(runningLayer())->notice(), "");
    host.setPagesOpen(false);
    tap(named("linkButton"));
    EXPECT_EQ(static_cast<AboutPage*>(runningLayer())->notice(),
              "Could not open a browser:\nvisit https://quillmere.example.org");
    tap(named("backButton"));
    waitFor("title");
}

}  // namespace

// From the title the options lead to How to play and back, and bring every
// hint card back, as to a new player; over a level How to play is left out
// (it would replace the level).
TEST_F(OptionsFlow, HowToPlayAndTheHintsAgainFromTheOptions) {
    playFirstLevel();
    // Playing the first level tapped its hint cards away, which stored this one as seen.
    EXPECT_EQ(eng::sharedSettings().getInt("hintSeen.clearTop", -1), 1);
    tap(named("pauseButton"));
    tap(named("optionsButton"));
    EXPECT_EQ(named("howToPlayButton"), nullptr);
    tap(named("hintsButton"));
    // The hint is marked unseen by writing 0, not by removing the key, which would read as -1
    // here.
    EXPECT_EQ(eng::sharedSettings().getInt("hintSeen.clearTop", -1), 0);

    launch();
    tap(named("optionsButton"));
    waitFor("options");
    tap(named("howToPlayButton"));
    waitFor("howToPlay");
    // Back from How to play returns to the options it was opened from, not to the title.
    back();
    waitFor("options");
}
