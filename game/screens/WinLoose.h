#pragma once
// The result page: the level number, completed or failed, the score and the
// stars, and the way on. Building it after a win records the progress.

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "game/platform/screen_id.h"

class WinLoose : public eng::Layer, public IdentifiedScreen {
public:
    const char* screenId() const override { return "result"; }
    static eng::Scene* createScene(int level, int score, int state, int stars);
    static std::string starValueToString(const std::vector<int>& values, int count);
    // Records a win of the level: unlock, best score, best stars, then saves.
    static void recordWin(int level, int score, int stars);

    void restartGame(eng::Node* sender);
    void goHome(eng::Node* sender);
    static void loadInterstitialAdd();
    static void callInterstitialAdd();

    static int levelNumber;
    static int currentScore;
    static int gameState;
    static int currentlevelStar;

protected:
    WinLoose() = default;
    bool init();
};
