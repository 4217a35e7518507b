/*
 * Builds one line of JSON from the live game each time it is asked. The frame number and screen
 * name come first, then fields picked by the class of the running layer, then the sounds and host
 * calls. Pieces after the frame number bring their own leading comma, so they can be left out or
 * appended freely. Reading the line also takes the recorded sounds and calls away, so a second
 * line straight after the first does not repeat them.
 */
#include "app/state_line.h"

#include <cmath>

#include "app/level_probe.h"
#include "engine/audio/shared_audio.h"
#include "engine/stage/stage.h"
#include "engine/ui/paged_pane.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_file.h"
#include "game/cannon/bubble_cannon.h"
#include "game/gameplay/level_screen.h"
#include "game/platform/host_bridge.h"
#include "game/platform/recording_host_bridge.h"
#include "game/screens/about_page.h"
#include "game/screens/hint_card.h"
#include "game/screens/level_intro_page.h"
#include "game/screens/level_page.h"
#include "game/screens/options_page.h"
#include "game/screens/pack_wait.h"
#include "game/screens/planet_page.h"
#include "game/screens/result_page.h"
#include "game/screens/title_page.h"

namespace {

// Wraps text as a JSON string. Quotes and backslashes get a backslash in front, and a line break
// becomes the two characters \n, because a raw one would split the state line in two.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// `write` must return finished JSON for one item, which lets calls nest: the grid is a list whose
// items are lists. No items gives [].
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

// The comma in front means this can only follow an earlier field: field("level", 3) gives
// ,"level":3. The name goes in unescaped.
std::string field(const char* name, int value) { return std::string(",\"") + name + "\":" + std::to_string(value); }

// Needs a screen whose board and level are already set up. "target" is the count reached so far,
// while "levelTarget" is what the level asks for.
std::string levelFields(const LevelScreen& levelScreen) {
    const Level& level = *levelScreen.board->level;
    std::string s = field("level", levelScreen.levelNumber) + field("type", int(level.type)) +
                    field("moves", level.movesLeft) + field("score", levelScreen.score) +
                    field("target", levelScreen.targetCount) + field("levelTarget", level.target) +
                    field("stars", levelScreen.starCount) + field("maxScore", level.maxScore) +
                    field("rowOffset", levelScreen.metrics.rowOffset) + field("rows", int(level.bubbleMatrix.size())) +
                    field("columns", level.columns);
    // Unlike the grid below, the magazine may hold no null entries, since each bubble's kind is
    // read unchecked.
    s += ",\"cannon\":" + list(levelScreen.cannon->magazine, [](const Bubble* b) { return std::to_string(b->kind); });
    // Empty cells print as -1 so that columns keep their places: a row of kind 3, a gap and kind 5
    // gives [3,-1,5].
    s += ",\"grid\":" + list(level.bubbleMatrix, [](const std::vector<Bubble*>& row) {
             return list(row, [](const Bubble* b) { return std::to_string(b ? b->kind : -1); });
         });
    // Only while a card is up, so that a level without one says what it always said.
    if (levelScreen.parent())
        if (auto* card = dynamic_cast<HintCard*>(levelScreen.parent()->childByName("hintCard")))
            s += std::string(",\"hint\":\"") + card->shownTopic().id + "\"";
    return s;
}

// Tries the known screen classes in turn and stops at the first that fits. A layer of another
// class adds nothing, and the line stays valid JSON.
std::string screenFields(eng::Node* layer, const GameContext& context) {
    if (auto* levelScreen = dynamic_cast<LevelScreen*>(layer)) return levelFields(*levelScreen);
    if (auto* page = dynamic_cast<ResultPage*>(layer)) {
        const LevelResult& result = page->result();
        return field("level", result.level) + ",\"result\":" + (result.won ? "\"won\"" : "\"lost\"") +
               field("score", result.score) + field("stars", result.stars) +
               field("unlocked", context.progress.unlockedLevel);
    }
    if (dynamic_cast<PlanetPage*>(layer))
        return field("unlocked", context.progress.unlockedLevel) + field("planets", context.progress.unlockedPlanets());
    if (auto* page = dynamic_cast<LevelPage*>(layer))
        return field("planet", context.currentPlanet) +
               field("page", page->pages() ? int(page->pages()->currentPage()) : 0);
    if (auto* page = dynamic_cast<LevelIntroPage*>(layer))
        return field("level", page->levelNumber()) + field("type", page->levelFile().type);
    if (dynamic_cast<OptionsPage*>(layer)) {
        // As the audio player has them, in percent.
        const eng::AudioPlayer& audio = eng::sharedAudio();
        // Rounded, because a product a hair under a whole number, such as 69.99999, would print as
        // 69 with the cast alone.
        return field("musicVolume", int(std::lround(audio.musicVolume() * 100))) +
               field("effectsVolume", int(std::lround(audio.effectsVolume() * 100))) +
               field("soundOn", context.sounds.soundOn ? 1 : 0);
    }
    if (auto* page = dynamic_cast<AboutPage*>(layer)) return ",\"notice\":" + quoted(page->notice());
    return {};
}

}  // namespace

std::string currentStateLine(GameContext& context) {
    std::string line = "{\"frame\":" + std::to_string(eng::sharedStage().frameCount());
    eng::Node* layer = runningLayer();
    line += ",\"scene\":" + quoted(runningScreenName());
    if (layer) line += screenFields(layer, context);
    // Only while a screen waits for its files, as the browser's downloads make it.
    if (const std::string waiting = layer ? packWaitWords(layer) : std::string(); !waiting.empty())
        line += ",\"packWait\":" + quoted(waiting);
    line += ",\"sounds\":" + list(context.sounds.takePlayed(), [](Sound s) { return std::to_string(int(s)); });
    std::vector<std::string> calls;
    // Only a recording bridge has calls to hand over. With another bridge the list stays empty,
    // and "host" is still printed as [].
    if (auto* recording = dynamic_cast<RecordingHostBridge*>(&hostBridge())) calls = recording->takeCalls();
    line += ",\"host\":" + list(calls, [](const std::string& c) { return quoted(c); });
    return line + "}";
}
