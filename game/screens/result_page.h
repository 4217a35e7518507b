#pragma once
// The result page: the level number, completed or failed, the score and the
// stars, the best score (marked when this win beat it), and the way on.
// Building it after a win records the progress.

#include "game/screens/game_screen.h"

// How a level ended, as the result page shows it.
struct LevelResult {
    int level = 0;
    int score = 0;
    bool won = false;
    int stars = 0;
    // Played from a file of the player's own (--level-file) in the level's
    // place: the page shows the win, but the stored progress never takes it.
    bool outsideFile = false;
};

class ResultPage : public GameScreen {
public:
    const char* screenId() const override { return "result"; }
    static eng::Scene* createScene(GameContext& context, const LevelResult& result);
    const LevelResult& result() const { return result_; }
    // Next after a win, the same level again after a loss.
    void goOn();
    void goHome();

protected:
    ResultPage(GameContext& context, const LevelResult& result) : GameScreen(context), result_(result) {}
    bool init();

private:
    void forgetOutsideWin();

    LevelResult result_;
};
