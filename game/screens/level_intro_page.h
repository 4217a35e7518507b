#pragma once
// The level intro: reads the chosen level's file, shows its number and what
// it asks for in a caption and a picture, and starts it when play is pressed.

#include <string>

#include "game/board/level_file.h"
#include "game/screens/game_screen.h"

class LevelIntroPage : public GameScreen {
public:
    const char* screenId() const override { return "intro"; }
    // The intro of a level of the game, read from the level's own file.
    static eng::Scene* createScene(GameContext& context, int level);
    // Starts the level, as the play button does.
    void goOn();
    // Starts a level read from a file, with its way back to the level page,
    // its result page, its restart and its pause menu; false for a level
    // type without a variant. A level from an outside file saves no win.
    static bool launchLevel(GameContext& context, int number, const LevelFile& file, bool outsideFile);

    int levelNumber() const { return number_; }
    const LevelFile& levelFile() const { return file_; }

protected:
    LevelIntroPage(GameContext& context, int number) : GameScreen(context), number_(number) {}
    bool init();

private:
    // The goal of a level type, in words and as a picture centred on the node.
    static const char* goalCaption(int type);
    static eng::Node* goalPicture(int type);
    void goBack();

    int number_;
    LevelFile file_;
};
