#pragma once
// The result page: the level number, completed or failed, the score and the
// stars, and the way on. Building it after a win records the progress.

#include "engine/scene/layer.h"
#include "game/platform/screen_id.h"

// How a level ended, as the result page shows it.
struct LevelResult {
    int level = 0;
    int score = 0;
    bool won = false;
    int stars = 0;
};

class ResultPage : public eng::Layer, public IdentifiedScreen {
public:
    const char* screenId() const override { return "result"; }
    static eng::Scene* createScene(const LevelResult& result);
    // Records a win of the level: unlock, best score, best stars, then saves.
    static void recordWin(int level, int score, int stars);

    const LevelResult& result() const { return result_; }
    // Next after a win, the same level again after a loss.
    void goOn();
    void goHome();

protected:
    explicit ResultPage(const LevelResult& result) : result_(result) {}
    bool init();

private:
    LevelResult result_;
};
