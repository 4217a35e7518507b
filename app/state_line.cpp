#include "app/state_line.h"

#include "app/level_probe.h"
#include "engine/stage/stage.h"
#include "engine/ui/paged_pane.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_file.h"
#include "game/cannon/bubble_cannon.h"
#include "game/gameplay/level_screen.h"
#include "game/platform/host_bridge.h"
#include "game/platform/recording_host_bridge.h"
#include "game/screens/level_intro_page.h"
#include "game/screens/level_page.h"
#include "game/screens/planet_page.h"
#include "game/screens/result_page.h"
#include "game/screens/title_page.h"

namespace {

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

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

std::string field(const char* name, int value) { return std::string(",\"") + name + "\":" + std::to_string(value); }

std::string levelFields(LevelScreen& hw) {
    const Level& level = *hw.board->level;
    std::string s = field("level", hw.levelNumber) + field("type", int(level.type)) + field("moves", level.movesLeft) +
                    field("score", hw.score) + field("target", hw.targetCount) + field("levelTarget", level.target) +
                    field("stars", hw.starCount) + field("maxScore", level.maxScore) +
                    field("rowOffset", Bubble::rowOffset) + field("rows", int(level.bubbleMatrix.size())) +
                    field("columns", LevelFile::columns);
    s += ",\"cannon\":" + list(hw.cannon->magazine, [](const Bubble* b) { return std::to_string(b->kind); });
    s += ",\"grid\":" + list(level.bubbleMatrix, [](const std::vector<Bubble*>& row) {
             return list(row, [](const Bubble* b) { return std::to_string(b ? b->kind : -1); });
         });
    return s;
}

std::string screenFields(eng::Node* layer) {
    if (auto* hw = dynamic_cast<LevelScreen*>(layer)) return levelFields(*hw);
    if (auto* page = dynamic_cast<ResultPage*>(layer)) {
        const LevelResult& result = page->result();
        return field("level", result.level) + ",\"result\":" + (result.won ? "\"won\"" : "\"lost\"") +
               field("score", result.score) + field("stars", result.stars) +
               field("unlocked", PlanetPage::unlockedLevel);
    }
    if (dynamic_cast<PlanetPage*>(layer))
        return field("unlocked", PlanetPage::unlockedLevel) + field("planets", PlanetPage::unlockedPlanets);
    if (auto* page = dynamic_cast<LevelPage*>(layer))
        return field("planet", PlanetPage::currentPlanet) +
               field("page", page->pages() ? int(page->pages()->currentPage()) : 0);
    if (dynamic_cast<LevelIntroPage*>(layer))
        return field("level", LevelIntroPage::levelNumber) + field("type", LevelFile::levelType);
    return {};
}

}  // namespace

std::string currentStateLine() {
    std::string line = "{\"frame\":" + std::to_string(eng::sharedStage().frameCount());
    eng::Node* layer = runningLayer();
    line += ",\"scene\":" + quoted(runningScreenName());
    if (layer) line += screenFields(layer);
    line += ",\"sounds\":" + list(TitlePage::soundManager.takePlayed(), [](Sound s) { return std::to_string(int(s)); });
    std::vector<std::string> calls;
    if (auto* recording = dynamic_cast<RecordingHostBridge*>(&hostBridge())) calls = recording->takeCalls();
    line += ",\"host\":" + list(calls, [](const std::string& c) { return quoted(c); });
    return line + "}";
}
