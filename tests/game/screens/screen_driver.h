#pragma once
// The program run headless on a data folder of its own, driven through its
// screens as a player drives them: taps on what a screen shows, the back key,
// and waits for the next screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless_runner.h"
#include "engine/ui/image_control.h"
#include "game/screens/quillmere_app.h"
#include "tests/support/scratch_folder.h"

namespace eng {
class Label;
}

// The first node of the tree, depth first, that matches.
eng::Node* findNode(eng::Node* root, const std::function<bool(eng::Node*)>& match);
// The first label of the tree showing this text.
eng::Label* labelShowing(eng::Node* root, const std::string& text);

class ScreenDriver : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh run of the program on the data folder, up to the title screen.
    void launch();
    std::string screen() const;
    // Frames until this screen runs and no transition is left (at most 20 s).
    void waitFor(const std::string& name);
    // Touches the middle of the node and lets one frame pass.
    void tap(eng::Node* node);
    void back();
    // From the title to level 1's intro, by the play button, planet 1 and
    // level 1's tile.
    void openFirstIntro();
    // On from there into level 1, its hint cards tapped away.
    void playFirstLevel();
    // Taps away the hint cards over a level that has just started, as a
    // player does; the number of cards there were.
    int dismissHints();
    // The id of the hint card over the running level; empty when none shows.
    std::string hintShown() const;
    // The visible button showing this image, or null.
    eng::ImageControl* buttonShowing(const std::string& image);
    // The number label of an open level's button, on the level page.
    eng::Node* levelButton(int level);
    // A locked level's button, found by its dimmed number.
    eng::Node* lockedLevelButton(int level);
    // Ends the running level as if its last move had just been made, with
    // this many stars earned, and waits for the result page.
    void finishLevel(bool won, int stars = 0);
    // Host calls since the last call.
    std::vector<std::string> hostCalls();

    ScratchFolder scratch;
    // Not made until the program or the test makes it.
    std::filesystem::path data = scratch / "data";
    std::unique_ptr<eng::HeadlessRunner> runner_;
    // What the game's screens share in this run: its sounds and progress.
    GameContext& context() { return app_.context(); }

private:
    QuillmereApp app_;
};
