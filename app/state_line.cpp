/*
 * Builds one JSON object from the game as it stands at the moment of the call. currentStateLine
 * writes the frame count and the screen's name, screenFields adds what belongs to the class of the
 * running layer, and the played sounds and recorded host calls close the line. The pieces are
 * joined as plain text: every field after the first brings its own leading comma, so "frame" must
 * stay first and a helper's result can be appended without looking at what came before.
 */
#include "app/state_line.h"

#include "app/level_probe.h"
#include "engine/stage/stage.h"
#include "engine/ui/paged_pane.h"
#include "game/board/Bubble.h"
#include "game/board/LevelReadFromJson.h"
#include "game/board/MyGameScene.h"
#include "game/cannon/BubbleCannon.h"
#include "game/gameplay/HelloWorld.h"
#include "game/platform/HostBridge.h"
#include "game/platform/RecordingHostBridge.h"
#include "game/screens/GameOverPage.h"
#include "game/screens/LevelPage.h"
#include "game/screens/MainPage.h"
#include "game/screens/PlanetPage.h"
#include "game/screens/WinLoose.h"

namespace {

// Escapes the double quote and the backslash and copies other characters as they are, so a"b comes
// out as "a\"b".
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Joins items into a JSON array, with the comma written before each item but the first; an empty
// list gives []. write must return finished JSON, so text has to go through quoted there.
template <class List, class Write>
std::string list(const List& items, Write write) {
    std::string out = "[";
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ",";
        first = false;
        out += write(item);
    }
    return out + "]";
}

// The comma comes first: field("level", 3) gives ,"level":3.
std::string field(const char* name, int value) { return std::string(",\"") + name + "\":" + std::to_string(value); }

// The level, its board and the cannon are reached through pointers that are not tested, so they
// must be set by the time a HelloWorld layer is running.
std::string levelFields(HelloWorld& hw) {
    const Level& level = *hw.gameScene->level;
    std::string s = field("level", hw.levelNumber) + field("type", int(level.gameType)) +
                    field("moves", level.movesLeft) + field("score", hw.score) + field("target", hw.targetCount) +
                    field("levelTarget", level.levelTarget) + field("stars", hw.starCount) +
                    field("maxScore", level.maxScore) + field("rowOffset", Bubble::rowOffset) +
                    field("rows", int(level.bubbleMatrix.size())) + field("columns", LevelReadFromJson::total_column);
    s += ",\"cannon\":" + list(hw.bubbleCannon->cannonMag, [](const Bubble* b) { return std::to_string(b->image_Id); });
    // Rows keep the order of bubbleMatrix. An empty cell is written as -1 so that columns stay
    // aligned, as in [[3,-1],[2,2]].
    s += ",\"grid\":" + list(level.bubbleMatrix, [](const std::vector<Bubble*>& row) {
             return list(row, [](const Bubble* b) { return std::to_string(b ? b->image_Id : -1); });
         });
    return s;
}

// The first matching class decides the fields. A layer of another class gives an empty string,
// which leaves the line valid JSON.
std::string screenFields(eng::Node* layer) {
    if (auto* hw = dynamic_cast<HelloWorld*>(layer)) return levelFields(*hw);
    if (dynamic_cast<WinLoose*>(layer))
        return field("level", WinLoose::levelNumber) + ",\"result\":" + (WinLoose::gameState ? "\"won\"" : "\"lost\"") +
               field("score", WinLoose::currentScore) + field("stars", WinLoose::currentlevelStar) +
               field("unlocked", PlanetPage::unlockedLevelNo);
    if (dynamic_cast<PlanetPage*>(layer))
        return field("unlocked", PlanetPage::unlockedLevelNo) + field("planets", PlanetPage::totalunlockedPlanets);
    if (auto* page = dynamic_cast<LevelPage*>(layer))
        return field("planet", PlanetPage::currentPlanetNumber) +
               field("page", page->pages() ? int(page->pages()->currentPage()) : 0);
    if (dynamic_cast<GameOverPage*>(layer))
        return field("level", GameOverPage::levelNumber) + field("type", LevelReadFromJson::levelType);
    return {};
}

}  // namespace

std::string currentStateLine() {
    std::string line = "{\"frame\":" + std::to_string(eng::sharedStage().frameCount());
    eng::Node* layer = runningLayer();
    line += ",\"scene\":" + quoted(runningScreenName());
    // With no running layer the scene name is still written and only the screen's fields are left
    // out.
    if (layer) line += screenFields(layer);
    line += ",\"sounds\":" + list(MainPage::soundManager.takePlayedIds(), [](int id) { return std::to_string(id); });
    std::vector<std::string> calls;
    // Calls can be taken only from a RecordingHostBridge; with another bridge the list stays empty
    // and "host" is [].
    if (auto* recording = dynamic_cast<RecordingHostBridge*>(&hostBridge())) calls = recording->takeCalls();
    line += ",\"host\":" + list(calls, [](const std::string& c) { return quoted(c); });
    return line + "}";
}
